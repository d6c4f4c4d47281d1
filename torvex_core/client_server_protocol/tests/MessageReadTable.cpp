/*
 * Runs a table row through a message class's reader and compares the outcome, and builds the item
 * lists that such rows hold. Items appends in call order, so the order of the calls is the order
 * of the list.
 */
#include "MessageReadTable.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace message_tables {

// Returns the object itself, as its siblings do, so that calls can be chained on a temporary.
Items &Items::boolean(bool value)
{
    m_args.addBool(value);
    return *this;
}

Items &Items::int8(qint8 value)
{
    m_args.addInt8(value);
    return *this;
}

Items &Items::int32(qint32 value)
{
    m_args.addInt32(value);
    return *this;
}

Items &Items::int64(qint64 value)
{
    m_args.addInt64(value);
    return *this;
}

Items &Items::int64Vector(const QList<qint64> &value)
{
    m_args.addInt64Vector(value);
    return *this;
}

Items &Items::bytes(const QByteArray &value)
{
    m_args.addByteArray(value);
    return *this;
}

Items &Items::string(const QString &value)
{
    m_args.addString(value);
    return *this;
}

QString wrongArgsLine(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

void expectReadAsTabled(const MessageReadCase &row)
{
    LogCapture log;
    const std::shared_ptr<client_server_protocol::NetworkMessage> message = row.read(row.args);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->isNull(), row.refused);
    EXPECT_EQ(message->toString(), row.expectedText);
    QStringList expectedLines = row.earlierLines;
    if (row.refused)
        expectedLines.append(row.refusalLine.isEmpty() ? wrongArgsLine(row.args) : row.refusalLine);
    // texts() without a level takes in lines of all levels, so a stray warning fails the row too.
    EXPECT_EQ(log.texts(), expectedLines);
    // last() must not be called on an empty list.
    if (row.refused && !log.entries().isEmpty()) {
        EXPECT_EQ(log.entries().last().type, QtCriticalMsg);
    }
}

} // namespace message_tables
