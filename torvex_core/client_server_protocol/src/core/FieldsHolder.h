#pragma once

#include "core/MessageFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

#include <tuple>
#include <utility>

namespace client_server_protocol {

// The field values of a message built on plain fields, over the head class (NetworkMessage, Request or
// Response) that FieldsEvent, FieldsRequest, FieldsReply and FieldsResponse each extend. Derived classes name
// their fields through field<index>().
template<class Head, class... Fields>
class FieldsHolder : public Head
{
protected:
    using FieldItems = MessageFields<Fields...>;
    using Values = typename FieldItems::Values;

    template<class... HeadArgs>
    explicit FieldsHolder(Values fields, HeadArgs &&...headArgs)
        : Head(std::forward<HeadArgs>(headArgs)...)
        , m_fields(std::move(fields))
    {
    }

    template<std::size_t index>
    const auto &field() const
    {
        return std::get<index>(m_fields);
    }

    ArgList withFields(ArgList args) const
    {
        FieldItems::add(args, m_fields);
        return args;
    }

    template<class Form>
    QString textWithFields(DebugStringBuilder builder, const Form &form) const
    {
        FieldItems::print(builder, form, m_fields);
        return builder.toString();
    }

    // A head that prints the null flag as "isNull()", an ordinary pair, so that a null message still prints
    // every member.
    DebugStringBuilder nullFlagDebugStringBuilder(const char *function) const
    {
        DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(function)));
        builder.addBool(QStringLiteral("isNull()"), this->isNull());
        return builder;
    }

private:
    Values m_fields;
};

} // namespace client_server_protocol
