#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/users/ImportUsersRequest.h"

#include <QStringList>

class Engine;

namespace network_message_processor_impl {

// Creates a batch of accounts with their room memberships. Every password's verifier is made on the password
// pool first, MaxVerifiersInFlight at a time, so that a long list neither fills the pool's queue nor holds up
// the logins of others; a full pool fails the import with nothing created. The accounts are then created in one turn, with the engine's events held back, and
// the clients of the accounts that existed are told to sync once.
class ImportUsersRequestHandler : public RequestHandlerOf<client_server_protocol::ImportUsersRequest>
{
public:
    static constexpr qsizetype MaxVerifiersInFlight = 8;

    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

    // The records in order, each with the verifier of its password at the same index. A record that cannot be
    // created, or a room it cannot join, is logged and skipped.
    static void doImport(const QList<client_server_protocol::UserToImport> &usersToImport,
                         const QStringList &verifiers, Engine *engine);

private:
    void queueNextVerifier();
    void onVerifierMade(qsizetype index, const QString &verifier);
    void importAndAnswer();

    QStringList m_verifiers;
    qsizetype m_verifiersMade = 0;
    qsizetype m_verifiersQueued = 0;
    // Answered, or its client has gone: results still coming are ignored.
    bool m_isOver = false;
};

} // namespace network_message_processor_impl
