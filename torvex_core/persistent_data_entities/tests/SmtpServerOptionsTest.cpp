#include "settings/SmtpServerOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Password = QStringLiteral("S3cr3tPw");

SmtpServerOptions sampleSmtpOptions()
{
    return SmtpServerOptions(QStringLiteral("mail.example.com"), 465, QStringLiteral("robot"), Password,
                             QStringLiteral("robot@example.com"), QStringLiteral("Robot"), true, false);
}

struct SmtpReadCase
{
    const char *name;
    std::function<QByteArray()> input;
    bool isNull;
    quint16 port;
    QString password;
    QStringList criticalTexts;
};

class SmtpServerOptionsReadTest : public testing::TestWithParam<SmtpReadCase>
{
};

TEST_P(SmtpServerOptionsReadTest, ReadsTheRecordOrTheNullRecord)
{
    LogCapture log;
    const SmtpServerOptions options = SmtpServerOptions::fromByteArray(GetParam().input());
    EXPECT_EQ(options.isNull(), GetParam().isNull);
    EXPECT_EQ(options.smtpServerPort(), GetParam().port);
    EXPECT_EQ(options.password(), GetParam().password);
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmtpServerOptionsReadTest,
    testing::Values(
        SmtpReadCase{"FullRecordRoundTrips", [] { return sampleSmtpOptions().toByteArray(); }, false, 465, Password, {}},
        SmtpReadCase{"NullRecordBecomesNonNullWithPortZero", [] { return SmtpServerOptions().toByteArray(); }, false,
                     0, QString(), {}},
        SmtpReadCase{"ExtraItemsAreIgnored",
                     [] {
                         ArgList args;
                         ArgList::fromByteArray(sampleSmtpOptions().toByteArray(), &args);
                         args.addInt32(99);
                         return args.toByteArray();
                     },
                     false, 465, Password, {}},
        SmtpReadCase{"PortAsInt32MakesTheRecordNull",
                     [] {
                         ArgList args;
                         args.addString(QStringLiteral("mail.example.com"));
                         args.addInt32(587);
                         return args.toByteArray();
                     },
                     true, 0, QString(), {QStringLiteral("Cannot read quint16 by index 1")}},
        SmtpReadCase{"EmptyBytesAreNullWithOneEntry", [] { return QByteArray(); }, true, 0, QString(),
                     {QStringLiteral("Cannot read QString by index 0")}},
        SmtpReadCase{"BytesThatAreNoListAreNull", [] { return sampleSmtpOptions().toByteArray().chopped(1); }, true, 0,
                     QString(), {QStringLiteral("Cannot create ArgList from QByteArray")}}),
    rowName<SmtpReadCase>);

TEST(SmtpServerOptionsTest, DefaultsUseTheSubmissionPort)
{
    EXPECT_FALSE(SmtpServerOptions::defaults().isNull());
    EXPECT_EQ(SmtpServerOptions::defaults().smtpServerPort(), 587);
    EXPECT_EQ(SmtpServerOptions().toString(), QStringLiteral("SmtpServerOptions[Null]"));
}

TEST(SmtpServerOptionsTest, TextShowsOnlyThePasswordLength)
{
    const QString text = sampleSmtpOptions().toString();
    EXPECT_FALSE(text.contains(Password));
    EXPECT_TRUE(text.contains(QStringLiteral("m_password.length()=8")));
    EXPECT_TRUE(text.contains(QStringLiteral("m_smtpServerHost=mail.example.com")));
}

TEST(SmtpServerOptionsTest, ClientCopyHasAnEmptyPasswordAndKeepsTheRest)
{
    const SmtpServerOptions copy = sampleSmtpOptions().withoutSecrets();
    EXPECT_TRUE(copy.password().isEmpty());
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(copy.userName(), QStringLiteral("robot"));
    EXPECT_EQ(copy.smtpServerPort(), 465);
    EXPECT_TRUE(copy.useSmtpsProtocol());
}

} // namespace
