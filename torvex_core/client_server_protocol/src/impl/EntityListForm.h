#pragma once

#include "prime/CallerLocation.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QMessageLogger>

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

    // write() with the serialiser's own element form.
    template <typename Serializer, typename Container>
    static QByteArray writeAll(const Container &elements, int byteBudget, int *writtenCount)
    {
        return write(
            elements, [](const auto &element) { return Serializer::toByteArray(element); }, byteBudget, writtenCount);
    }

    // read() with the serialiser's own element form into a list or a set built from one; failures of the list
    // itself are logged from the caller's location.
    template <typename Serializer, typename Element, typename Container>
    static bool readAll(const QByteArray &bytes, Container *container,
                        CallerLocation location = CallerLocation::current())
    {
        const QMessageLogger logger(location.file_name(), int(location.line()), location.function_name());
        const auto readElement = [](const QByteArray &item, Element *element) {
            return Serializer::fromByteArray(item, element);
        };
        QList<Element> elements;
        if (!read(bytes, readElement, &logger, &elements))
            return false;
        *container = Container(std::move(elements));
        return true;
    }
};

} // namespace client_server_protocol_impl

