#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

// Table rows for message families: what a list of items reads as (null or not, the text of the result, the
// exact Critical log lines), and what a message prints. Each family instantiates the two suites with its own
// table:
//
//     INSTANTIATE_TEST_SUITE_P(Ping, MessageReadTest, testing::ValuesIn(pingReadCases), MessageReadTest::name);
struct MessageReadCase
{
    // The log line that stands for "Wrong args:" followed by the read list's debug text.
    static constexpr const char *WrongArgs = "Wrong args:";

    std::string name;
    std::function<ArgList()> args;
    std::function<std::unique_ptr<client_server_protocol::NetworkMessage>(const ArgList &)> read;
    bool isNull = false;
    QString text;
    QStringList criticalLogs;
};

struct MessageTextCase
{
    std::string name;
    std::function<client_server_protocol::NetworkMessage *()> make;
    QString text;
};

// The reader of one class for a read case.
template<class T>
std::function<std::unique_ptr<client_server_protocol::NetworkMessage>(const ArgList &)> readAs()
{
    return [](const ArgList &args) {
        return std::unique_ptr<client_server_protocol::NetworkMessage>(new T(T::fromArgs(args)));
    };
}

// A list built in place: items([](ArgList &a) { a.addInt32(5); }).
inline std::function<ArgList()> items(void (*add)(ArgList &))
{
    return [add] {
        ArgList args;
        add(args);
        return args;
    };
}

// Failures name the row, not its bytes.
void PrintTo(const MessageReadCase &row, std::ostream *os);
void PrintTo(const MessageTextCase &row, std::ostream *os);

class MessageReadTest : public testing::TestWithParam<MessageReadCase>
{
public:
    static std::string name(const testing::TestParamInfo<MessageReadCase> &info) { return info.param.name; }
};

class MessageTextTest : public testing::TestWithParam<MessageTextCase>
{
public:
    static std::string name(const testing::TestParamInfo<MessageTextCase> &info) { return info.param.name; }
};
