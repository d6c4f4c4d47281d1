#pragma once

#include "core/Request.h"
#include "values/UserToImport.h"

#include <QList>

namespace client_server_protocol {

// Asks the server to create many accounts at once, each with its rooms. The records carry plain-text
// passwords: the text form shows only how many there are.
// Hand-written: the records must decode from their list form for the message to read.
class ImportUsersRequest final : public Request
{
public:
    ImportUsersRequest();
    ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport);

    static ImportUsersRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<UserToImport> &usersToImport() const { return m_usersToImport; }

private:
    QList<UserToImport> m_usersToImport;
};

} // namespace client_server_protocol
