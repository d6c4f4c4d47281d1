#pragma once

#include "core/MessageClassName.h"
#include "core/Request.h"
#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <type_traits>

namespace client_server_protocol {

// The base of the requests that set one enumerated property of a text message: the request id, the message id
// (Int64) and the property's number, an integer as wide as the enumeration. A class names itself, its type, the
// enumeration and its null value, and gives the property's debug label:
//
//     class SetIssueTypeRequest final : public SetTextMessageValueRequest<SetIssueTypeRequest,
//         NetworkMessageType::SetIssueTypeRequest, IssueType, IssueType::Task>
//     {
//     public:
//         using SetTextMessageValueRequest::SetTextMessageValueRequest;
//         static constexpr const char *valueLabel = "m_issueType.name()";
//         IssueType issueType() const { return value(); }
//     };
//
// A number outside the enumeration is no failure: the enumeration logs it and substitutes its fallback. A missing
// or mistyped item logs "Wrong args:" with the list and gives the null request. The text has no null mark.
template<class Derived, NetworkMessageType::Value messageType, class Value, typename Value::Value nullValue>
class SetTextMessageValueRequest : public Request
{
public:
    SetTextMessageValueRequest()
        : Request(messageType)
    {
    }

    SetTextMessageValueRequest(qint32 requestId, qint64 textMessageId, Value value)
        : Request(messageType, requestId)
        , m_textMessageId(textMessageId)
        , m_value(value)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }

    static Derived fromArgs(const ArgList &args)
    {
        ArgReader it(args);
        const qint32 requestId = it.readInt32();
        const qint64 textMessageId = it.readInt64();
        const WireNumber number = wideEnum ? WireNumber(it.readInt16()) : WireNumber(it.readInt8());
        if (it.hasError()) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return Derived(requestId, textMessageId, Value::fromInt(number));
    }

    ArgList toArgs() const override
    {
        ArgList args = headArgs();
        args.addInt64(m_textMessageId);
        if constexpr (wideEnum)
            args.addInt16(qint16(m_value.toInt()));
        else
            args.addInt8(qint8(m_value.toInt()));
        return args;
    }

    QString toString() const override
    {
        DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
            QString::fromLatin1(toStringFunctionOf(typeid(Derived)))));
        builder.addInt(QStringLiteral("requestId()"), requestId());
        builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
        builder.add(QString::fromLatin1(Derived::valueLabel), m_value.name());
        return builder.toString();
    }

protected:
    Value value() const { return m_value; }

private:
    using WireNumber = std::underlying_type_t<typename Value::Value>;
    static constexpr bool wideEnum = sizeof(WireNumber) == 2;
    static_assert(sizeof(WireNumber) <= 2, "the wire carries an Int8 or an Int16");

    qint64 m_textMessageId = -1;
    Value m_value = nullValue;
};

} // namespace client_server_protocol
