#pragma once

#include "LDAPClientImpl.h"
#include "LDAPMessage.h"
#include "LdapRequestState.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

namespace ldap_impl {

// What both kinds of result object share: the request's ID, the state, failing with the client's connection or
// bind, and the reply time-out, restarted by every message with the ID. After a time-out later answers are dropped.
template <typename Interface>
class LDAPPendingResult : public Interface
{
public:
    LdapClient *client() const override { return m_client; }
    const LdapRequestState &state() const override { return m_state; }
    int messageId() const { return m_messageId; }

protected:
    template <typename... InterfaceArgs>
    LDAPPendingResult(LDAPClientImpl *client, int messageId, const char *operation, InterfaceArgs &&...args)
        : Interface(std::forward<InterfaceArgs>(args)..., client),
          m_client(client),
          m_messageId(messageId),
          m_operation(operation)
    {
        QObject::connect(client, &LdapClient::stateChanged, this, [this] { onClientStateChanged(); });
        QObject::connect(client, &LDAPClientImpl::newLDAPMessage, this,
                         [this](const LDAPMessage &message) { onMessage(message); });
        m_replyTimer.setSingleShot(true);
        m_replyTimer.setInterval(client->replyTimeoutMs());
        QObject::connect(&m_replyTimer, &QTimer::timeout, this, [this] { onReplyTimeout(); });
        m_replyTimer.start();
        m_sinceLastMessage.start();
    }

    // A message answering this request.
    virtual void onOwnMessage(const LDAPMessage &message) = 0;

    // Moves to the state and tells, unless Done already: a final answer is never undone.
    void finish(LdapRequestState state)
    {
        m_replyTimer.stop();
        if (m_state == LdapRequestState::Done || m_state == state)
            return;
        m_state = state;
        emit this->stateChanged();
    }

private:
    void onClientStateChanged()
    {
        if (m_state != LdapRequestState::InProgress)
            return;
        const LdapClient::State clientState = m_client->state();
        if (clientState == LdapClient::Disconnected || clientState == LdapClient::BindError
            || clientState == LdapClient::ConnectionError)
            finish(LdapRequestState::Failed);
    }

    void onMessage(const LDAPMessage &message)
    {
        if (message.messageId() != m_messageId || m_timedOut)
            return;
        // The time-out counts from the last message: rather than restarting the timer for each message of a large
        // answer, its end looks at when the last one came.
        if (m_state == LdapRequestState::InProgress)
            m_sinceLastMessage.start();
        onOwnMessage(message);
    }

    void onReplyTimeout()
    {
        const qint64 remainingMs = m_client->replyTimeoutMs() - m_sinceLastMessage.elapsed();
        if (remainingMs > 0) {
            m_replyTimer.start(int(remainingMs));
            return;
        }
        qWarning().noquote() << QStringLiteral("LDAP %1 got no answer within %2 ms, message ID: %3")
                                    .arg(QLatin1String(m_operation))
                                    .arg(m_client->replyTimeoutMs())
                                    .arg(m_messageId);
        m_timedOut = true;
        finish(LdapRequestState::Failed);
    }

    LDAPClientImpl *m_client;
    int m_messageId;
    const char *m_operation;
    LdapRequestState m_state = LdapRequestState::InProgress;
    QTimer m_replyTimer;
    QElapsedTimer m_sinceLastMessage;
    bool m_timedOut = false;
};

} // namespace ldap_impl
