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
    ArgList withFields(ArgList args, const Form &form) const
    {
        FieldItems::add(args, form, m_fields);
        return args;
    }

    template<class Form>
    QString textWithFields(DebugStringBuilder builder, const Form &form) const
    {
        FieldItems::print(builder, form, m_fields);
        return builder.toString();
    }

    // A head that prints the null flag as an ordinary pair, so that a null message still prints every member.
    DebugStringBuilder nullFlagDebugStringBuilder(const char *function, const char *label = "isNull()") const
    {
        DebugStringBuilder builder = plainDebugStringBuilder(function);
        builder.addBool(QString::fromLatin1(label), this->isNull());
        return builder;
    }

    // The head of the form: the null flag as an ordinary pair, as the builder's null mark, or not at all.
    template<class Form>
    DebugStringBuilder formDebugStringBuilder(const char *function, const Form &form) const
    {
        if (form.printsMembersWhenNull)
            return nullFlagDebugStringBuilder(function, form.nullFlagLabel);
        return form.printsNullFlag ? this->NetworkMessage::debugStringBuilder(function)
                                   : plainDebugStringBuilder(function);
    }

private:
    static DebugStringBuilder plainDebugStringBuilder(const char *function)
    {
        return DebugStringBuilder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(function)));
    }

    Values m_fields;
};

} // namespace client_server_protocol
