#pragma once

#include "core/Response.h"
#include "values/UserIntercomSummary.h"

#include <QList>

namespace client_server_protocol {

// One intercom summary per user, each spread over five items after the request id. No error item travels:
// the error is always NoError.
// Hand-written: a run of five-item summaries after the request id.
class UserIntercomSummariesResponse final : public Response
{
public:
    UserIntercomSummariesResponse();
    UserIntercomSummariesResponse(qint32 requestId, const QList<UserIntercomSummary> &userIntercomSummaries);

    const QList<UserIntercomSummary> &userIntercomSummaries() const { return m_userIntercomSummaries; }

    // Items after the request id must make whole groups of five.
    static UserIntercomSummariesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QList<UserIntercomSummary> m_userIntercomSummaries;
};

} // namespace client_server_protocol
