#include "impl/StoredChangeWaiter.h"

#include "Engine.h"
#include "TcpSendHold.h"
#include "server/TorvexServer.h"

#include <QPointer>

namespace http_request_processor_impl {

void StoredChangeWaiter::whenStored(TorvexServer *server, QObject *owner, Action stored, Action lost)
{
    auto *const waiter = new StoredChangeWaiter(server, owner, std::move(stored), std::move(lost));
    // The hold lets its deliveries go when the COMMIT returns, whether it stored or failed; the outcome's signal
    // reaches this waiter in the same emission, after the hold.
    server->sendHold()->deliver([released = QPointer<StoredChangeWaiter>(waiter)] {
        if (released)
            released->m_isReleased = true;
    });
    if (waiter->m_isReleased)
        waiter->onOutcome(waiter->m_stored);
}

StoredChangeWaiter::StoredChangeWaiter(TorvexServer *server, QObject *owner, Action stored, Action lost)
    : QObject(owner)
    , m_server(server)
    , m_stored(std::move(stored))
    , m_lost(std::move(lost))
{
    Engine *const engine = server->engine();
    connect(engine, &Engine::transactionCommitted, this, [this] {
        if (m_isReleased)
            onOutcome(m_stored);
    });
    // A failed COMMIT: its roll-back may begin a new transaction (the handed-out ids go back), so that the hold
    // lets go only at a later COMMIT, which may fail as well. A roll-back to a savepoint of another request of
    // the turn cannot be told apart from it: that, too, counts as lost, the safer mistake.
    connect(engine, &Engine::transactionRolledBack, this, [this] { onOutcome(m_lost); });
}

void StoredChangeWaiter::onOutcome(const Action &action)
{
    disconnect(m_server->engine(), nullptr, this, nullptr);
    const Action run = action;
    deleteLater();
    if (run)
        run();
}

} // namespace http_request_processor_impl
