#include "core/NetworkMessageType.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using client_server_protocol::NetworkMessageType;

namespace {

struct TypeRow
{
    int position;
    qint16 value;
    QString name;
};

// The type table as published for client developers, one "number name" line per row in announcement order.
QList<TypeRow> publishedTypeTable()
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/network_message_types.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<TypeRow> rows;
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
        if (parts.size() == 2)
            rows.append({int(rows.size()), qint16(parts[0].toInt()), QString::fromLatin1(parts[1])});
    }
    return rows;
}

class NetworkMessageTypeRowTest : public testing::TestWithParam<TypeRow>
{
};

TEST_P(NetworkMessageTypeRowTest, NumberNameAndPositionAgreeWithTheTable)
{
    const TypeRow &row = GetParam();
    LogCapture log;
    const NetworkMessageType type = NetworkMessageType::fromInt16Value(row.value);
    EXPECT_EQ(type.value(), row.value);
    EXPECT_EQ(type.name(), row.name);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    ASSERT_LT(row.position, NetworkMessageType::allValues().size());
    EXPECT_EQ(NetworkMessageType::allValues().at(row.position), type);
}

INSTANTIATE_TEST_SUITE_P(PublishedTable, NetworkMessageTypeRowTest, testing::ValuesIn(publishedTypeTable()),
    [](const testing::TestParamInfo<TypeRow> &info) { return info.param.name.toStdString(); });

TEST(NetworkMessageTypeTableTest, AllValuesIsTheWholeTableWithoutRepeats)
{
    const QList<TypeRow> table = publishedTypeTable();
    ASSERT_EQ(table.size(), 296);
    const QList<NetworkMessageType> &values = NetworkMessageType::allValues();
    EXPECT_EQ(values.size(), table.size());
    QSet<qint16> numbers;
    QSet<QString> names;
    for (const NetworkMessageType type : values) {
        numbers.insert(type.value());
        names.insert(type.name());
    }
    EXPECT_EQ(numbers.size(), values.size());
    EXPECT_EQ(names.size(), values.size());
    EXPECT_EQ(values.first(), NetworkMessageType::Unknown);
    EXPECT_EQ(values.at(2), NetworkMessageType::HandshakeResponse);
    EXPECT_EQ(values.at(5).value(), 78);
    EXPECT_EQ(values.last(), NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
    EXPECT_EQ(&NetworkMessageType::allValues(), &values);
}

TEST(NetworkMessageTypeTableTest, EveryRequestIsAnsweredByTheNextNumberExceptInitConnection)
{
    QHash<qint16, QString> nameByNumber;
    for (const TypeRow &row : publishedTypeTable())
        nameByNumber.insert(row.value, row.name);
    QHash<QString, int> kinds;
    for (const NetworkMessageType type : NetworkMessageType::allValues()) {
        const QString name = type.name();
        for (const char *kind : {"Request", "Response", "Event", "Broadcast", "Command"}) {
            if (name.endsWith(QLatin1String(kind)))
                ++kinds[QLatin1String(kind)];
        }
        if (!name.endsWith(QLatin1String("Request")))
            continue;
        const qint16 responseNumber = type == NetworkMessageType::InitConnectionRequest ? 6 : type.value() + 1;
        EXPECT_EQ(nameByNumber.value(responseNumber), name.chopped(7) + QLatin1String("Response")) << name.toStdString();
    }
    EXPECT_EQ(kinds.value("Request"), 125);
    EXPECT_EQ(kinds.value("Response"), 125);
    EXPECT_EQ(kinds.value("Event"), 38);
    EXPECT_EQ(kinds.value("Broadcast"), 3);
    EXPECT_EQ(kinds.value("Command"), 3);
}

TEST(NetworkMessageTypeTableTest, OnlyMediaCarryingTypesAreIncompressible)
{
    const QSet<qint16> incompressible = {20, 51, 132, 161, 162, 163, 165, 176, 209, 245, 247};
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        EXPECT_EQ(type.isCompressible(), !incompressible.contains(type.value())) << type.name().toStdString();
    EXPECT_TRUE(NetworkMessageType(NetworkMessageType::TransmitSvcVideoFrameResponse).isCompressible());
}

struct OutsideNumberCase
{
    const char *name;
    qint16 value;
    const char *logLine;
};

class NetworkMessageTypeOutsideNumberTest : public testing::TestWithParam<OutsideNumberCase>
{
};

TEST_P(NetworkMessageTypeOutsideNumberTest, BecomesUnknownWithOneCriticalLine)
{
    LogCapture log;
    EXPECT_EQ(NetworkMessageType::fromInt16Value(GetParam().value), NetworkMessageType::Unknown);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(GetParam().logLine)});
}

INSTANTIATE_TEST_SUITE_P(Numbers, NetworkMessageTypeOutsideNumberTest,
    testing::Values(OutsideNumberCase{"BetweenTableValues", 5, "Unexpected value: 5"},
                    OutsideNumberCase{"AllBitsSetIsSignedMinusOne", -1, "Unexpected value: -1"},
                    OutsideNumberCase{"JustAfterTheLastDenseValue", 378, "Unexpected value: 378"},
                    OutsideNumberCase{"NextToTheMark", 0x7F01, "Unexpected value: 32513"},
                    OutsideNumberCase{"Negative", -32768, "Unexpected value: -32768"}),
    rowName<OutsideNumberCase>);

TEST(NetworkMessageTypeTest, NumbersWithoutAClassAreStillTypes)
{
    LogCapture log;
    EXPECT_EQ(NetworkMessageType::fromInt16Value(204), NetworkMessageType::SetTextMessageReadTimestampsRequest);
    EXPECT_EQ(NetworkMessageType::fromInt16Value(0), NetworkMessageType::Unknown);
    EXPECT_EQ(NetworkMessageType::fromInt16Value(32512), NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
    EXPECT_EQ(log.count(), 0);
}

TEST(NetworkMessageTypeTest, RawNumberOutsideTheTableIsNamedByItsDigits)
{
    LogCapture log;
    EXPECT_EQ(NetworkMessageType(qint16(999)).name(), "999");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unexpected m_value: \"999\""});
    EXPECT_EQ(NetworkMessageType().name(), "Unknown");
}

} // namespace
