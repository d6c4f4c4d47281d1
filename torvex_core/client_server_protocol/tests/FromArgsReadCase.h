#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Builds an item list in one expression: ItemList().int32(3).int64(42).
class ItemList
{
public:
    ItemList &boolean(bool value) { m_args.addBool(value); return *this; }
    ItemList &int8(qint8 value) { m_args.addInt8(value); return *this; }
    ItemList &int32(qint32 value) { m_args.addInt32(value); return *this; }
    ItemList &int64(qint64 value) { m_args.addInt64(value); return *this; }
    ItemList &bytes(const QByteArray &value) { m_args.addByteArray(value); return *this; }
    ItemList &string(const QString &value) { m_args.addString(value); return *this; }
    ItemList &strings(const QStringList &value) { m_args.addStringList(value); return *this; }

    operator ArgList() const { return m_args; }

private:
    ArgList m_args;
};

// One row of a reading table: an item list, the class that reads it, and what must come of it: null or not, the
// debug text of the result, and the exact Critical lines. In the expected lines "%args" stands for the list's
// debug text, so wrongArgsOfTheRow is the standard refusal.
struct FromArgsReadCase
{
    using Reader = std::function<client_server_protocol::NetworkMessage *(const ArgList &)>;

    std::string name;
    ArgList args;
    Reader read;
    bool expectNull;
    QString expectedText;
    QStringList expectedCriticals;
};

// The reader of a class as a table entry.
template<class T>
FromArgsReadCase::Reader readerOf()
{
    return [](const ArgList &args) -> client_server_protocol::NetworkMessage * { return new T(T::fromArgs(args)); };
}

inline const QString wrongArgsOfTheRow = QStringLiteral("Wrong args: \"%args\"");

inline void expectReadAsTheRowSays(const FromArgsReadCase &row)
{
    LogCapture log;
    const std::unique_ptr<client_server_protocol::NetworkMessage> message(row.read(row.args));
    EXPECT_EQ(message->isNull(), row.expectNull);
    EXPECT_EQ(message->toString(), row.expectedText);
    QStringList expected;
    for (const QString &line : row.expectedCriticals)
        expected.append(QString(line).replace(QStringLiteral("%args"), row.args.toString()));
    EXPECT_EQ(log.texts(QtCriticalMsg), expected);
}


// One row of a text table: a message and its exact debug text.
struct DebugTextRow
{
    std::string name;
    std::shared_ptr<client_server_protocol::NetworkMessage> message;
    QString expected;
};

// Names the test of each row after the row, for any table whose rows have a `name`.
struct RowName
{
    template<class Row>
    std::string operator()(const testing::TestParamInfo<Row> &info) const
    {
        return info.param.name;
    }
};
