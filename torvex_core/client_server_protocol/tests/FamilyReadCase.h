#pragma once

#include "serialization/ArgList.h"

#include "WrongArgsLine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <ostream>
#include <variant>

// Table rows for the readers of the message families: a hand-made payload, what a class's fromArgs makes of
// it (null flag and text form) and the critical lines written on the way.

using WireItem = std::variant<bool, qint8, qint16, qint32, qint64, QByteArray, QString>;

// A payload built item by item; the C++ type of each value picks its item type.
ArgList wireArgs(std::initializer_list<WireItem> items);

struct ReadOutcome
{
    bool isNull = true;
    QString text;
};

template<class T>
ReadOutcome readOutcome(const ArgList &args)
{
    const T message = T::fromArgs(args);
    return {message.isNull(), message.toString()};
}

struct FamilyReadCase
{
    const char *name;
    ReadOutcome (*read)(const ArgList &args);
    ArgList args;
    bool isNull;
    QString text;
    QStringList criticalLines;
};

inline void PrintTo(const FamilyReadCase &readCase, std::ostream *os)
{
    *os << readCase.name;
}

// Reads the row's payload and checks the outcome, the critical lines, and that a "Wrong args:" line names the
// fromArgs of the class that wrote it.
void expectReadAsTheRowSays(const FamilyReadCase &readCase);

struct FamilyTextCase
{
    const char *name;
    QString (*text)();
    QString expected;
};

inline void PrintTo(const FamilyTextCase &textCase, std::ostream *os)
{
    *os << textCase.name;
}
