#pragma once

#include "ServerTestClock.h"
#include "TorvexServerFixture.h"
#include "core/NetworkMessage.h"
#include "enums/ClientType.h"
#include "server/TorvexServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class UserSession;

// The real server of the test fixture on the test clock, with users and rooms made through its engine and
// sessions made through its pool as a login makes them, and python TLS clients bound to them.
class WiredServerFixture : public testing::Test
{
protected:
    WiredServerFixture();

    Engine &engine() { return m_fixture.engine(); }
    TorvexServer &server() { return m_fixture.server(); }

    void addUser(qint64 userId, const QString &userName);
    // A public room of these members; the muted ones have its notifications muted.
    void addRoom(qint64 roomId, const QList<qint64> &memberIds, const QList<qint64> &mutedMemberIds = {});
    UserSession *login(qint64 userId, ClientType clientType = ClientType::Windows,
                       const QString &clientDeviceToken = {}, const QString &voIpDeviceToken = {},
                       const QByteArray &pushNotificationEncryptionKey = {});
    std::unique_ptr<TlsFrameClient> connect(const UserSession *session);

    // For children whose class has no meta-object of its own, which findChild cannot tell apart.
    template <typename Component>
    Component *serverChild()
    {
        for (QObject *child : server().children()) {
            if (auto *component = dynamic_cast<Component *>(child))
                return component;
        }
        return nullptr;
    }

    template <typename Message>
    static std::unique_ptr<Message> nextMessage(TlsFrameClient &client, int networkMessageType)
    {
        std::unique_ptr<client_server_protocol::NetworkMessage> message =
            TorvexServerFixture::nextMessageOfType(client, networkMessageType);
        return std::unique_ptr<Message>(static_cast<Message *>(message.release()));
    }

    ServerTestClock m_clock;
    TorvexServerFixture m_fixture;
};
