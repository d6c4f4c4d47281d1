#include "TcpConnectionList.h"

#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"

#include <gtest/gtest.h>

#include <memory>

using client_server_protocol::NetworkMessage;
using client_server_protocol::UdpCryptKeyChangedEvent;

namespace {

constexpr int kConnectionCount = 4;
// The protocol versions of the fixture's connections a, b, c and d.
constexpr qint32 kVersions[kConnectionCount] = {-1, 0, 5, 32767};

// Four connections over loopback whose messages to the worker are counted instead of sent.
class ConnectionListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kConnectionCount; ++i) {
            auto connection = std::make_unique<TcpConnection>(m_sockets.acceptOne(), nullptr);
            connection->setClientProtocolVersion(kVersions[i]);
            connection->setUserSessionId(i % 2 == 0 ? "even" : "odd");
            TcpConnection *const raw = connection.get();
            QObject::disconnect(raw, &TcpConnection::sendToClientWithDeletionRequested, nullptr, nullptr);
            QObject::connect(raw, &TcpConnection::sendToClientWithDeletionRequested, [this, raw](NetworkMessage *m) {
                delete m;
                ++m_sentCounts[raw];
            });
            m_connections.push_back(std::move(connection));
        }
    }

    // "a".."d" name the fixture's connections, "0" a null entry.
    TcpConnectionList listOf(const char *names) const
    {
        TcpConnectionList list;
        for (const char *name = names; *name; ++name)
            list.append(*name == '0' ? nullptr : m_connections.at(size_t(*name - 'a')).get());
        return list;
    }

    QByteArray namesOf(const TcpConnectionList &list) const
    {
        QByteArray names;
        for (TcpConnection *const connection : list) {
            char name = '0';
            for (size_t i = 0; i < m_connections.size(); ++i) {
                if (m_connections[i].get() == connection)
                    name = char('a' + i);
            }
            names.append(name);
        }
        return names;
    }

    QByteArray sentCounts() const
    {
        QByteArray counts;
        for (const auto &connection : m_connections)
            counts.append(char('0' + m_sentCounts.value(connection.get())));
        return counts;
    }

    LoopbackSockets m_sockets;
    std::vector<std::unique_ptr<TcpConnection>> m_connections;
    QHash<const TcpConnection *, int> m_sentCounts;
};

struct RangeCase
{
    const char *name;
    const char *list;
    qint16 minimum;
    qint16 maximum;
    const char *expected;
    int nullLines;
    int duplicateLines;
};

// a has -1, b 0, c 5, d 32767.
const RangeCase kRangeCases[] = {
    {"WholeRangeLeavesOutTheHandshakeless", "abcd", 0, 32767, "bcd", 0, 0},
    {"EqualBoundsKeepExactlyThatVersion", "abcd", 5, 5, "c", 0, 0},
    {"NegativeBoundsAreSigned", "abcd", -1, -1, "a", 0, 0},
    {"NullEntriesAreLoggedAndSkipped", "0b0c", 0, 32767, "bc", 2, 0},
    {"DuplicatesAreLoggedOnceTakenAndSkipped", "cbcbc", 0, 32767, "cb", 0, 3},
    {"DuplicatesOfLeftOutEntriesAreNotLogged", "aab", 0, 32767, "b", 0, 0},
    {"FirstAppearanceGivesTheOrder", "dcb", 0, 32767, "dcb", 0, 0},
    {"ReversedBoundsKeepNothing", "abcd", 6, 4, "", 0, 0},
    {"EmptyList", "", 0, 32767, "", 0, 0},
};

class ConnectionListRangeTest : public ConnectionListFixture, public testing::WithParamInterface<RangeCase>
{
};

} // namespace

TEST_P(ConnectionListRangeTest, FiltersByVersionInOrderOfFirstAppearance)
{
    const RangeCase &row = GetParam();
    LogCapture log;

    const TcpConnectionList result = listOf(row.list).allByClientProtocolVersionRange(row.minimum, row.maximum);

    EXPECT_EQ(namesOf(result), QByteArray(row.expected));
    const QStringList critical = log.texts(QtCriticalMsg);
    EXPECT_EQ(critical.count(QStringLiteral("The nullptr encountered while a Connection* expected.")), row.nullLines);
    EXPECT_EQ(critical.count(QStringLiteral("Duplicate connection encountered. Ignored.")), row.duplicateLines);
    EXPECT_EQ(critical.size(), row.nullLines + row.duplicateLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListRangeTest, testing::ValuesIn(kRangeCases),
                         rowName<RangeCase>);

namespace {

struct SendCase
{
    const char *name;
    const char *list;
    const char *expectedSentCounts; // per connection a..d
    int criticalLines;
};

const SendCase kSendCases[] = {
    {"OneCopyToEachHandshakenConnection", "abcd", "0111", 0},
    {"DuplicateAndNullGetOneCopyAndTwoLines", "b0bc", "0110", 2},
    {"NoHandshakeNoMessage", "aaa", "0000", 0},
};

class ConnectionListSendTest : public ConnectionListFixture, public testing::WithParamInterface<SendCase>
{
};

} // namespace

TEST_P(ConnectionListSendTest, SendsOneCopyPerConnectionWithAVersion)
{
    const SendCase &row = GetParam();
    const UdpCryptKeyChangedEvent event(QByteArray("key"));
    LogCapture log;

    listOf(row.list).sendToClients(event);

    EXPECT_EQ(sentCounts(), QByteArray(row.expectedSentCounts));
    EXPECT_EQ(log.count(QtCriticalMsg), row.criticalLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListSendTest, testing::ValuesIn(kSendCases),
                         rowName<SendCase>);

namespace {

struct RemoveCase
{
    const char *name;
    const char *list;
    const char *sessionId;
    const char *expected;
    int nullLines;
};

// a and c are bound to "even", b and d to "odd".
const RemoveCase kRemoveCases[] = {
    {"RemovesEveryConnectionOfTheSession", "abcdc", "even", "bd", 0},
    {"RemovesNullEntriesWithALine", "a0b0", "odd", "a", 2},
    {"UnknownSessionKeepsTheOrder", "dcba", "none", "dcba", 0},
    {"IdIsComparedWhole", "abcd", "eve", "abcd", 0},
};

class ConnectionListRemoveTest : public ConnectionListFixture, public testing::WithParamInterface<RemoveCase>
{
};

} // namespace

TEST_P(ConnectionListRemoveTest, RemovesTheSessionAndNullEntriesInPlace)
{
    const RemoveCase &row = GetParam();
    TcpConnectionList list = listOf(row.list);
    LogCapture log;

    list.removeAllByUserSessionId(row.sessionId);

    EXPECT_EQ(namesOf(list), QByteArray(row.expected));
    EXPECT_EQ(log.count(QtCriticalMsg), row.nullLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionListRemoveTest, testing::ValuesIn(kRemoveCases),
                         rowName<RemoveCase>);
