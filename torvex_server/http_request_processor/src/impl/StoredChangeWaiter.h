#pragma once

#include <QObject>

#include <functional>

class TorvexServer;

namespace http_request_processor_impl {

// What tells a Web client of a change waits until the change is stored: it runs at once when nothing waits for a
// COMMIT, else once the turn's COMMIT has returned. When that COMMIT failed the fallback runs instead, so that no
// Web client hears of a change that was lost. One waiter per answer or event of the turn, gone with its owner.
class StoredChangeWaiter : public QObject
{
public:
    using Action = std::function<void()>;

    // Nothing runs once the owner is gone; lost may be empty.
    static void whenStored(TorvexServer *server, QObject *owner, Action stored, Action lost);

private:
    StoredChangeWaiter(TorvexServer *server, QObject *owner, Action stored, Action lost);

    void onOutcome(const Action &action);

    TorvexServer *const m_server;
    Action m_stored;
    Action m_lost;
    // The server's send hold let go of this waiter's place: the COMMIT it waited for has returned.
    bool m_isReleased = false;
};

} // namespace http_request_processor_impl
