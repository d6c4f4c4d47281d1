#include "MessageTableCases.h"

#include "LogCapture.h"

using namespace client_server_protocol;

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
    const ArgList args = row.args();
    QStringList expectedLogs;
    for (const QString &line : row.criticalLogs)
        expectedLogs.append(line == QLatin1String(MessageReadCase::WrongArgs)
                                ? line + QStringLiteral(" \"") + args.toString() + QLatin1Char('"')
                                : line);

    LogCapture log;
    const std::unique_ptr<NetworkMessage> message = row.read(args);
    EXPECT_EQ(message->isNull(), row.isNull);
    EXPECT_EQ(message->toString().toStdString(), row.text.toStdString());
    EXPECT_EQ(log.texts(QtCriticalMsg).join('\n').toStdString(), expectedLogs.join('\n').toStdString());
}

TEST_P(MessageTextTest, PrintsAsTheTableSays)
{
    const std::unique_ptr<NetworkMessage> message(GetParam().make());
    EXPECT_EQ(message->toString().toStdString(), GetParam().text.toStdString());
}
