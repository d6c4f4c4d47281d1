#include "MessageReadCase.h"

#include "LogCapture.h"

#include <string>
#include <vector>

using namespace client_server_protocol;

namespace {

// GoogleTest prints standard strings readably, Qt's strings as bytes.
std::vector<std::string> printable(const QStringList &lines)
{
    std::vector<std::string> printed;
    for (const QString &line : lines)
        printed.push_back(line.toStdString());
    return printed;
}

} // namespace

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
    EXPECT_EQ(message->toString().toStdString(), row.text.toStdString());
    if (row.writtenBack) {
        EXPECT_EQ(message->toArgs().toString().toStdString(), row.writtenBack->toString().toStdString());
    }
    EXPECT_EQ(printable(row.check == LogCheck::AllLevels ? log.texts() : log.texts(QtCriticalMsg)),
              printable(expectedLines));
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
    EXPECT_EQ(GetParam().message->toString().toStdString(), GetParam().text.toStdString());
}
