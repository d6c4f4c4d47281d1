#pragma once

#include "core/FieldsReply.h"
#include "values/Utf8TextList.h"

namespace client_server_protocol {

// The crash reports asked for, each "File: ", its path, two CR LF and the file's content. This response writes no
// error item and always holds NoError: a failure shows as an empty list. The reports are counted, never printed.
class ServerCrashReportsResponse final
    : public FieldsReply<ServerCrashReportsResponse, NetworkMessageType::ServerCrashReportsResponse, Utf8TextList>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_crashReports.size()"}, .printsError = true};

    QStringList crashReports() const { return field<0>().toStringList(); }
};

} // namespace client_server_protocol
