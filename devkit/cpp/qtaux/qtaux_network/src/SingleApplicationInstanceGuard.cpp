/*
 * Gives the process one guard object, which asks its implementation for the instance's role and
 * passes outgoing messages to it. Incoming messages arrive from the implementation in lists and
 * leave as one signal each. The first call of instance() creates the guard and ties its end to
 * that of the application object.
 */
#include "SingleApplicationInstanceGuard.h"

#include "impl/InstanceKey.h"
#include "impl/SingleApplicationInstanceGuardImpl.h"

#include <QCoreApplication>
#include <QStandardPaths>

using qtaux_network_impl::InstanceKey;
using qtaux_network_impl::SingleApplicationInstanceGuardImpl;

SingleApplicationInstanceGuard *SingleApplicationInstanceGuard::instance()
{
    // Being static, the pointer can be reached by the lambda below, which captures nothing and so
    // fits a plain function pointer.
    static SingleApplicationInstanceGuard *guard = nullptr;
    if (!guard) {
        guard = new SingleApplicationInstanceGuard();
        // SysV segments outlive their process, so the primary's goes while the application object ends.
        qAddPostRoutine([] {
            delete guard;
            guard = nullptr;
        });
    }
    return guard;
}

SingleApplicationInstanceGuard::SingleApplicationInstanceGuard()
    : m_impl(new SingleApplicationInstanceGuardImpl(
          QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), InstanceKey::current(), this))
{
    // Queued, so messages that come in early wait for the event loop, and receivers connected
    // before it runs still get them.
    connect(m_impl, &SingleApplicationInstanceGuardImpl::messagesFromSecondary, this,
            &SingleApplicationInstanceGuard::emitMessagesFromSecondary, Qt::QueuedConnection);
}

bool SingleApplicationInstanceGuard::isSecondaryInstance() const
{
    return !m_impl->isPrimary();
}

bool SingleApplicationInstanceGuard::sendMessage(const QByteArray &message)
{
    return m_impl->sendMessage(message);
}

void SingleApplicationInstanceGuard::emitMessagesFromSecondary(const QList<QByteArray> &messages)
{
    for (const QByteArray &message : messages)
        emit messageFromSecondary(message);
}
