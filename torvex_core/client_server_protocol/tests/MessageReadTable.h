#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Tables of item lists read by a message class, for the families' reader tests: each row names what it shows,
// gives the list, the text of the message read (which names every field, or "[Null]") and the critical lines
// expected on the way.

namespace message_tables {

// An item list written in one expression: Items().int32(5).int64(7).
class Items
{
public:
    Items &boolean(bool value);
    Items &int8(qint8 value);
    Items &int32(qint32 value);
    Items &int64(qint64 value);
    Items &int64Vector(const QList<qint64> &value);
    Items &bytes(const QByteArray &value);
    Items &string(const QString &value);

    operator ArgList() const { return m_args; }

private:
    ArgList m_args;
};

using MessageReader = std::function<std::shared_ptr<client_server_protocol::NetworkMessage>(const ArgList &)>;

// The class's own fromArgs, keeping the null message it may return.
template<class T>
MessageReader readAs()
{
    return [](const ArgList &args) { return std::make_shared<T>(T::fromArgs(args)); };
}

struct MessageReadCase
{
    std::string name;
    MessageReader read;
    ArgList args;
    QString expectedText;
    // Lines of helpers (enumerations, error items, serialisers) before the reader's own verdict.
    QStringList earlierLines = QStringList();
    bool refused = false;
    // The refusal line when it is not the plain one of wrongArgsLine (secret items masked).
    QString refusalLine = QString();
};

// The line of a failed fromArgs for the list.
QString wrongArgsLine(const ArgList &args);

// Reads the row's list and checks the message's null flag, its text and every log line written; a refusal
// ends with the critical line of wrongArgsLine.
void expectReadAsTabled(const MessageReadCase &row);

template<class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

} // namespace message_tables
