#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/users/ImportUsersRequest.h"

#include <QStringList>

class Engine;

namespace network_message_processor_impl {

// Creates a batch of accounts with their room memberships. Every password's verifier is made on the password
// pool first, in parallel; the accounts are then created in one turn, with the engine's events held back, and
// the clients of the accounts that existed are told to sync once.
class ImportUsersRequestHandler : public RequestHandlerOf<client_server_protocol::ImportUsersRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

    // The records in order, each with the verifier of its password at the same index. A record that cannot be
    // created, or a room it cannot join, is logged and skipped.
    static void doImport(const QList<client_server_protocol::UserToImport> &usersToImport,
                         const QStringList &verifiers, Engine *engine);

private:
    void onVerifierMade(qsizetype index, const QString &verifier);
    void importAndAnswer();

    QStringList m_verifiers;
    qsizetype m_verifiersMade = 0;
};

} // namespace network_message_processor_impl
