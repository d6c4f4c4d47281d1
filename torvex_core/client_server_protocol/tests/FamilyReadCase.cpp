/*
 * Turns typed C++ values into an ArgList and checks what a message class reads from such a list.
 * The row's reader yields a null flag and a text, which are compared with the row together with
 * the critical log lines. The class name is then taken from the text before its first bracket, so
 * "X[Null]" leads to "X::fromArgs", and the log entries are searched for that function.
 */
#include "FamilyReadCase.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <type_traits>

ArgList wireArgs(std::initializer_list<WireItem> items)
{
    ArgList args;
    for (const WireItem &item : items) {
        std::visit(
            [&args](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                // Types are compared exactly, with no widening. The final else serves QString; a
                // new alternative in WireItem needs its own branch, or it would end up in
                // addString.
                if constexpr (std::is_same_v<T, bool>)
                    args.addBool(value);
                else if constexpr (std::is_same_v<T, qint8>)
                    args.addInt8(value);
                else if constexpr (std::is_same_v<T, qint16>)
                    args.addInt16(value);
                else if constexpr (std::is_same_v<T, qint32>)
                    args.addInt32(value);
                else if constexpr (std::is_same_v<T, qint64>)
                    args.addInt64(value);
                else if constexpr (std::is_same_v<T, QByteArray>)
                    args.addByteArray(value);
                else
                    args.addString(value);
            },
            item);
    }
    return args;
}

void expectReadAsTheRowSays(const FamilyReadCase &readCase)
{
    // Must exist before the read, or the lines written by it would be missed.
    LogCapture log;
    const ReadOutcome outcome = readCase.read(readCase.args);
    EXPECT_EQ(outcome.isNull, readCase.isNull);
    EXPECT_EQ(outcome.text, readCase.text);
    EXPECT_EQ(log.texts(QtCriticalMsg), readCase.criticalLines);
    // Lines of nested readers (records, enumerations) carry their own function; the class's own line carries
    // its fromArgs.
    const QString classFromArgs = outcome.text.section(QLatin1Char('['), 0, 0) + QStringLiteral("::fromArgs");
    bool classLogged = false;
    for (const CapturedLogEntry &entry : log.entries()) {
        if (entry.function.contains(QLatin1String("::fromArgs"))) {
            EXPECT_TRUE(entry.function.contains(classFromArgs)) << entry.function.toStdString();
            classLogged = true;
        }
    }
    // Without this check, a refused payload whose lines came only from nested readers would pass
    // the loop unnoticed.
    if (readCase.isNull && !readCase.criticalLines.isEmpty()) {
        EXPECT_TRUE(classLogged) << "no line of " << classFromArgs.toStdString();
    }
}
