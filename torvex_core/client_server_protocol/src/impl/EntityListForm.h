#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>
#include <QDebug>
#include <QList>

#include <utility>

namespace client_server_protocol_impl {

// The list form that the entity serialisers share: one ByteArray item per element, holding the element's own
// entity form. Included only by the serialisers' sources.
class EntityListForm
{
public:
    // The longest leading run of elements whose list form is at most byteBudget bytes long; a total equal to
    // the budget stays. No element after the first that does not fit is tried. *writtenCount, when given,
    // receives the number of elements written.
    template <typename Container, typename WriteElement>
    static QByteArray write(const Container &elements, WriteElement writeElement, int byteBudget, int *writtenCount)
    {
        ArgList args;
        int written = 0;
        for (const auto &element : elements) {
            args.addByteArray(writeElement(element));
            if (args.toByteArray().size() > byteBudget) {
                args.removeLast();
                break;
            }
            ++written;
        }
        if (writtenCount != nullptr)
            *writtenCount = written;
        return args.toByteArray();
    }

    // Reads every element with readElement(bytes, T *), which logs its own failures. Bytes that are no list
    // and items that are no ByteArray are logged through logger, unless it is null. On any failure *elements
    // stays untouched and the result is false.
    template <typename T, typename ReadElement>
    static bool read(const QByteArray &bytes, ReadElement readElement, const QMessageLogger *logger,
                     QList<T> *elements)
    {
        ArgReader reader(bytes);
        QList<T> readElements;
        while (reader.hasNext()) {
            const QByteArray item = reader.readByteArray();
            if (reader.hasError())
                break;
            T element;
            if (!readElement(item, &element))
                return false;
            readElements.append(std::move(element));
        }
        if (reader.hasError()) {
            if (logger != nullptr)
                logger->critical() << reader.errorText();
            return false;
        }
        *elements = std::move(readElements);
        return true;
    }
};

} // namespace client_server_protocol_impl

