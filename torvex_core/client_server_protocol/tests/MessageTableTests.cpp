#include "MessageReadCase.h"

#include "LogCapture.h"

using namespace client_server_protocol;

QString wrongArgsLine(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

void PrintTo(const MessageReadCase &row, std::ostream *os)
{
    *os << row.name;
}

void PrintTo(const MessageTextCase &row, std::ostream *os)
{
    *os << row.name;
}

TEST_P(MessageReadTest, ReadsAsTheTableSays)
{
    const MessageReadCase &row = GetParam();
    QStringList expectedLines;
    for (const QString &line : row.lines)
        expectedLines.append(line == wrongArgs ? wrongArgsLine(row.args) : line);

    LogCapture log;
    const std::shared_ptr<NetworkMessage> message = row.read(row.args);
    EXPECT_EQ(message->isNull(), row.isNull);
    EXPECT_EQ(message->toString(), row.text);
    EXPECT_EQ(row.check == LogCheck::AllLevels ? log.texts() : log.texts(QtCriticalMsg), expectedLines);
    if (row.check == LogCheck::AllLevels && row.isNull && !log.entries().isEmpty()) {
        EXPECT_EQ(log.entries().last().type, QtCriticalMsg);
    }
    if (row.check == LogCheck::CriticalLinesOfTheClassReader) {
        const QString classFromArgs = row.text.section(QLatin1Char('['), 0, 0) + QStringLiteral("::fromArgs");
        bool classLogged = false;
        for (const CapturedLogEntry &entry : log.entries()) {
            if (entry.function.contains(QLatin1String("::fromArgs"))) {
                EXPECT_TRUE(entry.function.contains(classFromArgs)) << entry.function.toStdString();
                classLogged = true;
            }
        }
        if (row.isNull && !expectedLines.isEmpty()) {
            EXPECT_TRUE(classLogged) << "no line of " << classFromArgs.toStdString();
        }
    }
}

TEST_P(MessageTextTest, PrintsAsTheTableSays)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().text);
}
