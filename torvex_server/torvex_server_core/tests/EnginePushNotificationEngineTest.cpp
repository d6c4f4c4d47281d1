/*
 * Runs EnginePushNotificationEngine on top of a temporary engine and checks what it passes on
 * through its two signals. SetUp connects both: one handler counts option changes, the other
 * reduces each event to its type and the ids of its messages. A test then changes a server
 * property or emits an engine event by hand and compares the counter and the recorded list with
 * what it expects.
 */
#include "server/EnginePushNotificationEngine.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TemporaryEngine.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"
#include "impl/EngineImpl.h"
#include "sets/TextMessageSet.h"

#include <gtest/gtest.h>

namespace {

struct ForwardedEvent
{
    int type;
    QList<qint64> textMessageIds;
};

class EnginePushNotificationEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on an engine
        // that did not open.
        ASSERT_TRUE(m_engine.isValid());
        QObject::connect(&m_adapter, &PushNotificationEngine::pushNotificationOptionsChanged, &m_adapter,
                         [this] { ++m_optionsChangedCount; });
        QObject::connect(&m_adapter, &PushNotificationEngine::engineEvent, &m_adapter,
                         [this](int type, const QList<TextMessage> &textMessages) {
                             ForwardedEvent event{type, {}};
                             for (const TextMessage &textMessage : textMessages)
                                 event.textMessageIds.append(textMessage.textMessageId());
                             m_events.append(event);
                         });
    }

    static TextMessageSet textMessages(const QList<qint64> &ids)
    {
        TextMessageSet set;
        for (qint64 id : ids)
            set.insert(TextMessage(id, 1, 2, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                   QStringLiteral("text"), TextMessageProperties(), 10, 20));
        return set;
    }

    // The downcast gives access to emitEngineEvent, which the tests call on the implementation
    // class; it holds only while TemporaryEngine runs an EngineImpl.
    engine_impl::EngineImpl &engineImpl() { return static_cast<engine_impl::EngineImpl &>(m_engine.engine()); }

    TemporaryEngine m_engine;
    // Must stay below m_engine: members are built in declaration order and destroyed in reverse,
    // so the adapter gets a finished engine and goes away before it.
    EnginePushNotificationEngine m_adapter{&m_engine.engine(), nullptr};
    int m_optionsChangedCount = 0;
    QList<ForwardedEvent> m_events;
};

TEST_F(EnginePushNotificationEngineTest, PushOptionsAreReadFromTheEngineAndTheirChangesAnnounced)
{
    ServerPropertyEngine &properties = *m_engine.engine().serverPropertyEngine();
    properties.setPushNotificationOptions(PushNotificationOptions(false));
    EXPECT_FALSE(m_adapter.pushNotificationOptions().isPushNotificationsEnabled());
    properties.setPushNotificationOptions(PushNotificationOptions(true));

    EXPECT_TRUE(m_adapter.pushNotificationOptions().isPushNotificationsEnabled());
    // Both calls count, the one that sets false as well as the one that sets true.
    EXPECT_EQ(m_optionsChangedCount, 2);
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events.at(1).type, EngineEventType::ServerPropertyChangedEngineEvent);
    EXPECT_TRUE(m_events.at(1).textMessageIds.isEmpty());

    // A property other than the push options still arrives as a third event, but must leave the
    // option counter at 2.
    properties.setServerSslOptions(ServerSslOptions(false, "c", "k", "p"));
    EXPECT_EQ(m_optionsChangedCount, 2);
    EXPECT_EQ(m_events.size(), 3);
}

TEST_F(EnginePushNotificationEngineTest, TextMessageEventsCarryTheirMessages)
{
    engineImpl().emitEngineEvent(TextMessagesCreatedEngineEvent(textMessages({5, 7}), true));
    engineImpl().emitEngineEvent(TextMessagesUpdatedEngineEvent(textMessages({9}), textMessages({9})));

    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events.at(0).type, EngineEventType::TextMessagesCreatedEngineEvent);
    EXPECT_EQ(m_events.at(0).textMessageIds, QList<qint64>({5, 7}));
    EXPECT_EQ(m_events.at(1).type, PushNotificationEngine::kTextMessagesUpdatedEngineEventType);
    EXPECT_EQ(m_events.at(1).textMessageIds, QList<qint64>({9}));
    EXPECT_EQ(m_optionsChangedCount, 0);
}

} // namespace
