#pragma once

#include "core/EntityListItem.h"
#include "core/FieldsHolder.h"
#include "core/MessageClassName.h"
#include "core/Response.h"
#include "core/WrongArgsLog.h"
#include "impl/ListByteBudget.h"
#include "prime/CallerLocation.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

#include <QDebug>
#include <QMessageLogger>

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

namespace client_server_protocol {

// How an EntityListReply class lays out and prints its fields; each class declares one as `static constexpr form`.
template<std::size_t fieldCount>
struct EntityListsForm
{
    // The debug text's names of the fields, in field order.
    std::array<const char *, fieldCount> labels;
    // The list fields that print as their own text; the other lists print as their size.
    ItemIndexes textFields = {};
    // An empty item, written and never read, stands before this field (fieldCount: after the last); -1 for none.
    int spareItemBefore = -1;
    // The bytes that all lists may take together, in field order: a later list gets what the earlier ones left.
    int byteBudget = ListByteBudget::Default;
    // False for an answer that only the server writes: it has no reader, so peers cannot send it.
    bool hasReader = true;
};

// The base of the answers that carry lists of entities (each an EntityListItem) and plain fields after the
// request id, with no error item: the error is always NoError. The lists are cut at the form's byte budget, and a
// warning gives the number of each list's entities left out. A class names itself, its type and its fields:
//
//     class AttachmentsResponse final
//         : public EntityListReply<AttachmentsResponse, NetworkMessageType::AttachmentsResponse, AttachmentSet>
//     {
//     public:
//         using EntityListReply::EntityListReply;
//         static constexpr EntityListsForm<1> form{.labels = {"m_attachments.size()"}};
//         const AttachmentSet &attachments() const { return field<0>(); }
//     };
//
// Every item is checked before any list decodes; an item missing or mistyped, or list bytes that do not decode,
// log "Wrong args:" with the list and give the null response.
template<class Derived, NetworkMessageType::Value messageType, class... Fields>
class EntityListReply : public FieldsHolder<Response, Fields...>
{
    using Holder = FieldsHolder<Response, Fields...>;
    using Values = typename Holder::Values;
    static constexpr int fieldCount = int(sizeof...(Fields));

public:
    EntityListReply()
        : Holder(Values(), messageType)
    {
    }

    EntityListReply(qint32 requestId, Fields... fields)
        : Holder(Values(std::move(fields)...), messageType, requestId, ResponseError())
    {
    }

    // A template, as the constraint must wait until Derived is complete (see EnumerationValue).
    template<class Self = Derived>
        requires(Self::form.hasReader)
    static Derived fromArgs(const ArgList &args)
    {
        qint32 requestId = 0;
        Values fields;
        if (!args.getInt32(0, &requestId) || !readAll(args, &fields, std::index_sequence_for<Fields...>())) {
            WrongArgsLog(__FILE__, __LINE__, fromArgsFunctionOf(typeid(Derived))).log(args);
            return Derived();
        }
        return std::apply([requestId](auto &...values) { return Derived(requestId, std::move(values)...); }, fields);
    }

    // The warnings name the class's own writer, as the templates' other log lines name its own functions.
    ArgList toArgs() const override
    {
        return writeArgs(QMessageLogger(__FILE__, __LINE__, toArgsFunctionOf(typeid(Derived))));
    }

    QString toString() const override
    {
        DebugStringBuilder builder = this->debugStringBuilder(toStringFunctionOf(typeid(Derived)));
        printAll(builder, std::index_sequence_for<Fields...>());
        return builder.toString();
    }

protected:
    // The items, with the warnings for entities left out logged as from location.
    ArgList writeArgs(CallerLocation location = CallerLocation::current()) const
    {
        return writeArgs(QMessageLogger(location.file_name(), int(location.line()), location.function_name()));
    }

private:
    ArgList writeArgs(const QMessageLogger &logger) const
    {
        ArgList args;
        args.addInt32(this->requestId());
        int byteBudget = Derived::form.byteBudget;
        writeAll(args, logger, &byteBudget, std::index_sequence_for<Fields...>());
        if (Derived::form.spareItemBefore == fieldCount)
            args.addByteArray(QByteArray());
        return args;
    }

    template<class List>
    using Serializer = typename EntityListItem<List>::Serializer;
    template<class List>
    using Element = std::decay_t<decltype(*std::declval<const List &>().begin())>;

    static constexpr qint64 itemIndex(int field)
    {
        const int spare = Derived::form.spareItemBefore;
        return 1 + field + (spare >= 0 && field >= spare ? 1 : 0);
    }

    template<std::size_t... indexes>
    static bool readAll(const ArgList &args, Values *values, std::index_sequence<indexes...>)
    {
        std::array<QByteArray, sizeof...(Fields)> listBytes;
        return (readItem(args, itemIndex(int(indexes)), &std::get<indexes>(*values), &listBytes[indexes]) && ...)
               && (decode(listBytes[indexes], &std::get<indexes>(*values)) && ...);
    }

    // A plain field reads at once; a list's bytes wait until every item has read.
    template<class T>
    static bool readItem(const ArgList &args, qint64 index, T *value, QByteArray *listBytes)
    {
        if constexpr (EntityList<T>)
            return args.getByteArray(index, listBytes);
        else
            return ItemCodec<T>::get(args, index, value);
    }

    // A serialiser that takes only a plain list reads into one; a set made from it keeps each entity once.
    template<class T>
    static bool decode(const QByteArray &bytes, T *value)
    {
        if constexpr (!EntityList<T>) {
            return true;
        } else if constexpr (requires { Serializer<T>::fromByteArray(bytes, value); }) {
            return Serializer<T>::fromByteArray(bytes, value);
        } else {
            QList<Element<T>> elements;
            if (!Serializer<T>::fromByteArray(bytes, &elements))
                return false;
            *value = T(elements);
            return true;
        }
    }

    template<std::size_t... indexes>
    void writeAll(ArgList &args, const QMessageLogger &logger, int *byteBudget, std::index_sequence<indexes...>) const
    {
        (write(args, logger, int(indexes), this->template field<indexes>(), byteBudget), ...);
    }

    template<class T>
    static void write(ArgList &args, const QMessageLogger &logger, int index, const T &value, int *byteBudget)
    {
        if (index == Derived::form.spareItemBefore)
            args.addByteArray(QByteArray());
        if constexpr (EntityList<T>) {
            int writtenCount = 0;
            const QByteArray bytes = encode(value, *byteBudget, &writtenCount);
            *byteBudget -= int(bytes.size());
            if (writtenCount < value.size()) {
                logger.warning() << value.size() - writtenCount << EntityListItem<T>::name
                           << "were not serialized due to buffer overflow.";
            }
            args.addByteArray(bytes);
        } else {
            ItemCodec<T>::add(args, value);
        }
    }

    template<class T>
    static QByteArray encode(const T &list, int byteBudget, int *writtenCount)
    {
        if constexpr (requires { Serializer<T>::toByteArray(list, byteBudget, writtenCount); })
            return Serializer<T>::toByteArray(list, byteBudget, writtenCount);
        else
            return Serializer<T>::toByteArray(QList<Element<T>>(list.begin(), list.end()), byteBudget, writtenCount);
    }

    template<std::size_t... indexes>
    void printAll(DebugStringBuilder &builder, std::index_sequence<indexes...>) const
    {
        (print(builder, int(indexes), this->template field<indexes>()), ...);
    }

    template<class T>
    static void print(DebugStringBuilder &builder, int index, const T &value)
    {
        const char *label = Derived::form.labels[std::size_t(index)];
        if constexpr (!EntityList<T>) {
            MessageFieldItem::print(builder, label, value);
        } else {
            if constexpr (requires { value.toString(); }) {
                if (Derived::form.textFields.contains(index)) {
                    builder.add(QString::fromLatin1(label), value.toString());
                    return;
                }
            }
            builder.addInt64(QString::fromLatin1(label), value.size());
        }
    }
};

} // namespace client_server_protocol
