#pragma once

#include <QSocketNotifier>

#include <functional>

namespace qtaux_network_impl {

// A socket notifier that calls its owner's handler directly instead of emitting activated: a signal connection
// per notifier would cost every idle connection its memory. Moving to another thread works as with the base.
// The handler may delete the notifier.
class SocketActivityNotifier : public QSocketNotifier
{
public:
    SocketActivityNotifier(qintptr descriptor, Type type, QObject *parent, std::function<void()> onActivity);

protected:
    bool event(QEvent *event) override;

private:
    std::function<void()> m_onActivity;
};

} // namespace qtaux_network_impl
