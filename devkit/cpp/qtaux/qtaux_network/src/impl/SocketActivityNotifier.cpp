#include "impl/SocketActivityNotifier.h"

#include <QEvent>

#include <utility>

namespace qtaux_network_impl {

SocketActivityNotifier::SocketActivityNotifier(qintptr descriptor, Type type, QObject *parent,
                                               std::function<void()> onActivity)
    : QSocketNotifier(descriptor, type, parent)
    , m_onActivity(std::move(onActivity))
{
}

bool SocketActivityNotifier::event(QEvent *event)
{
    // The events on which the base emits activated; nothing of this object is touched after the handler.
    if (event->type() == QEvent::SockAct || event->type() == QEvent::SockClose) {
        m_onActivity();
        return true;
    }
    return QSocketNotifier::event(event);
}

} // namespace qtaux_network_impl
