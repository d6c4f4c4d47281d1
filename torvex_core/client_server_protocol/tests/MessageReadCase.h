#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include "ItemLists.h"
#include "RowName.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// Tables of the message families: what an item list reads as (null flag, text form, log lines), and what a
// message prints. The TEST_P bodies live once in MessageTableTests.cpp; a family file only has its rows:
//
//     INSTANTIATE_TEST_SUITE_P(Ping, MessageReadTest, testing::ValuesIn(pingReadCases), rowName<MessageReadCase>);

using MessageReader = std::function<std::shared_ptr<client_server_protocol::NetworkMessage>(const ArgList &)>;

// The class's own fromArgs, keeping the null message it may return.
template<class T>
MessageReader readAs()
{
    return [](const ArgList &args) { return std::make_shared<T>(T::fromArgs(args)); };
}

// The critical line of a fromArgs that refuses the list, as WRONG_ARGS_LOG writes it without masking.
QString wrongArgsLine(const ArgList &args);

// Stands in the expected lines for wrongArgsLine of the row's own list.
inline const QString wrongArgs = QStringLiteral("<wrong args of the row's list>");

// Which log lines a row compares with its expected lines.
enum class LogCheck
{
    CriticalLines,
    // Lines of every level; a refusal must still end with a critical line.
    AllLevels,
    // Critical lines, and every line of a fromArgs must come from the class read (nested readers log as
    // themselves), so that a refusal is not taken for a nested reader's.
    CriticalLinesOfTheClassReader,
};

struct MessageReadCase
{
    std::string name;
    MessageReader read;
    ArgList args;
    bool isNull = false;
    QString text;
    // In order; wrongArgs stands for the refusal line of the row's own list.
    QStringList lines = QStringList();
    LogCheck check = LogCheck::CriticalLines;
    // The items the message read writes back, when the row knows them.
    std::optional<ArgList> writtenBack = std::nullopt;
};

// A row whose null flag, text and written-back items are those of the expected message (built with the field
// constructor, or the class's null message).
template<class T>
MessageReadCase readCase(std::string name, const ArgList &args, const T &expected, const QStringList &lines = {})
{
    return {std::move(name), readAs<T>(), args, expected.isNull(), expected.toString(), lines,
            LogCheck::CriticalLines, expected.toArgs()};
}

struct MessageTextCase
{
    std::string name;
    std::shared_ptr<client_server_protocol::NetworkMessage> message;
    QString text;
};

// Failures name the row, not its bytes.
void PrintTo(const MessageReadCase &row, std::ostream *os);
void PrintTo(const MessageTextCase &row, std::ostream *os);

// The byte form of an item list holding one Int64, where a reader expects some other record.
inline QByteArray oneInt64Bytes()
{
    return Items().int64(7).args().toByteArray();
}

// A response without an error: the byte form of its error item, the error's text form, and that text as the
// field of the response's own text form.
inline const QByteArray noErrorBytes;
inline const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
inline const QString noErrorField = QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");

class MessageReadTest : public testing::TestWithParam<MessageReadCase>
{
};

class MessageTextTest : public testing::TestWithParam<MessageTextCase>
{
};
