#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "WrongArgsLine.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Table rows for the message families' tests: how an item list reads, and how a message prints.

// Builds an item list from typed values: ArgListOf(qint32(1), qint64(5), true, QStringLiteral("x")).
inline void addItem(ArgList &args, bool value) { args.addBool(value); }
inline void addItem(ArgList &args, qint8 value) { args.addInt8(value); }
inline void addItem(ArgList &args, qint16 value) { args.addInt16(value); }
inline void addItem(ArgList &args, qint32 value) { args.addInt32(value); }
inline void addItem(ArgList &args, qint64 value) { args.addInt64(value); }
inline void addItem(ArgList &args, const QString &value) { args.addString(value); }
inline void addItem(ArgList &args, const QByteArray &value) { args.addByteArray(value); }
inline void addItem(ArgList &args, const QList<qint64> &value) { args.addInt64Vector(value); }

template<class... Items>
ArgList ArgListOf(const Items &...items)
{
    ArgList args;
    (addItem(args, items), ...);
    return args;
}

// One list read by a class's fromArgs: the message it must give (a message built with the field constructor,
// or the class's null message) and the critical lines written on the way.
struct ReadCase
{
    std::string name;
    ArgList args;
    std::function<std::shared_ptr<client_server_protocol::NetworkMessage>(const ArgList &)> read;
    std::shared_ptr<client_server_protocol::NetworkMessage> expected;
    QStringList criticalLines;
};

template<class T>
ReadCase readCase(std::string name, const ArgList &args, const T &expected, const QStringList &criticalLines = {})
{
    return ReadCase{std::move(name), args,
                    [](const ArgList &list) { return std::make_shared<T>(T::fromArgs(list)); },
                    std::make_shared<T>(expected), criticalLines};
}

// A list that the class refuses: the null message and the "Wrong args:" line, after any lines given.
template<class T>
ReadCase wrongCase(std::string name, const ArgList &args, QStringList linesBefore = {})
{
    return readCase(std::move(name), args, T(), linesBefore << wrongArgsLine(args));
}

// Same null flag, same items written back and same text: the fields read are the fields expected.
inline void expectReadCase(const ReadCase &row)
{
    LogCapture log;
    const std::shared_ptr<client_server_protocol::NetworkMessage> read = row.read(row.args);
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalLines);
    EXPECT_EQ(read->isNull(), row.expected->isNull());
    EXPECT_EQ(read->toArgs().toString(), row.expected->toArgs().toString());
    EXPECT_EQ(read->toString(), row.expected->toString());
}

// One message and the text its toString must give.
struct TextFormCase
{
    std::string name;
    std::shared_ptr<client_server_protocol::NetworkMessage> message;
    QString expected;
};

template<class Row>
std::string caseName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}
