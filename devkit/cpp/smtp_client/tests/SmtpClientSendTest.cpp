/*
 * Checks which mails the client refuses at once in send and which it takes into its queue. A table
 * of bad mails drives one parameterized test, which expects false from send, no reported outcome
 * and a single log line of a given level. Plain tests then cover accepted mails, the agreement of
 * MailAddress::isPlainAddress with send, and the null and default rules of the config and
 * attachment values. No test here waits for an outcome, so the clients point at a loopback port
 * without any server being started.
 */
#include "ClientOutcomes.h"
#include "QtPrinters.h"
#include "SmtpClient.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// Only the addresses vary; names, subject and body are short fixed texts, so a refusal can be put
// down to an address. An empty recipient list gives the mail of the NoRecipients row.
MailMessage messageWith(const QString &sender, const QStringList &recipients)
{
    return MailMessage(MailAddress(sender, QStringLiteral("S")),
                       [&] {
                           QList<MailAddress> addresses;
                           for (const QString &recipient : recipients)
                               addresses.append(MailAddress(recipient, QStringLiteral("R")));
                           return addresses;
                       }(),
                       QStringLiteral("s"), QStringLiteral("b"), 0);
}

// Starts from a mail the client accepts, so that the content type alone decides whether send
// refuses it.
MailMessage messageWithAttachmentType(const QString &contentType)
{
    MailMessage message = testMessage();
    message.addAttachment(MailAttachment("data", QStringLiteral("f.txt"), contentType));
    return message;
}

struct RefusalRow
{
    const char *name;
    MailMessage message;
    bool hasConfig;
    // The captured texts of this level must be exactly logText; lines of other levels are not
    // compared.
    QtMsgType logType;
    const char *logText;
};

// GoogleTest finds this overload through the namespace of RefusalRow and prints the row's name
// instead of its raw bytes.
void PrintTo(const RefusalRow &row, std::ostream *os)
{
    *os << row.name;
}

// A good address followed by a line break and a second command. Put unchecked into a RCPT TO line,
// it would reach the server as two commands and add a recipient. It has to stand above
// kRefusalRows, because objects of one file are initialized in the order of their definition.
const QString kWrongTail = QStringLiteral("to@example.org\r\nRCPT TO: <other@example.org>");

// The first row has both a null mail and a null config and expects the complaint about the mail,
// which pins the order of the two checks. The other rows break one thing each. In
// AddressOverTheLength, 250 letters and the 5 characters of "@b.cd" make 255 characters, which is
// too long. The texts are compared whole, so they must follow the client's wording to the letter.
const RefusalRow kRefusalRows[] = {
    {"NullMessageBeforeNullConfig", MailMessage(), false, QtWarningMsg, "Mail message is null"},
    {"NullConfig", testMessage(), false, QtCriticalMsg, "SMTP config is is null"},
    {"RecipientWithCrLfAndMore", messageWith(QStringLiteral("from@example.org"), {kWrongTail}), true, QtWarningMsg,
     "Mail message refused, invalid field: recipient address"},
    {"SenderWithLineFeed", messageWith(QStringLiteral("from@example.org\n"), {QStringLiteral("to@example.org")}), true,
     QtWarningMsg, "Mail message refused, invalid field: sender address"},
    {"SenderOutsideAscii", messageWith(QStringLiteral("fr\u00f6m@example.org"), {QStringLiteral("to@example.org")}),
     true, QtWarningMsg, "Mail message refused, invalid field: sender address"},
    {"RecipientWithAngleBracket", messageWith(QStringLiteral("from@example.org"), {QStringLiteral("a>b@example.org")}),
     true, QtWarningMsg, "Mail message refused, invalid field: recipient address"},
    {"RecipientWithSpace", messageWith(QStringLiteral("from@example.org"), {QStringLiteral("a b@example.org")}), true,
     QtWarningMsg, "Mail message refused, invalid field: recipient address"},
    {"RecipientWithoutDomain", messageWith(QStringLiteral("from@example.org"), {QStringLiteral("ab@")}), true,
     QtWarningMsg, "Mail message refused, invalid field: recipient address"},
    {"RecipientWithTwoAts", messageWith(QStringLiteral("from@example.org"), {QStringLiteral("a@b@example.org")}), true,
     QtWarningMsg, "Mail message refused, invalid field: recipient address"},
    {"AddressOverTheLength",
     messageWith(QStringLiteral("from@example.org"), {QString(250, QLatin1Char('a')) + QStringLiteral("@b.cd")}), true,
     QtWarningMsg, "Mail message refused, invalid field: recipient address"},
    {"NoRecipients", messageWith(QStringLiteral("from@example.org"), {}), true, QtWarningMsg,
     "Mail message refused, invalid field: recipients"},
    {"ContentTypeWithParameters", messageWithAttachmentType(QStringLiteral("text/plain; charset=x")), true,
     QtWarningMsg, "Mail message refused, invalid field: attachment content type"},
    {"ContentTypeWithLineBreak", messageWithAttachmentType(QStringLiteral("text/plain\r\nBcc: x@y.z")), true,
     QtWarningMsg, "Mail message refused, invalid field: attachment content type"},
    {"ContentTypeWithoutSubtype", messageWithAttachmentType(QStringLiteral("text")), true, QtWarningMsg,
     "Mail message refused, invalid field: attachment content type"},
};

class SmtpClientRefusalTest : public testing::TestWithParam<RefusalRow>
{
};

TEST_P(SmtpClientRefusalTest, RefusesWithOneLogLineAndReportsNothing)
{
    const RefusalRow &row = GetParam();
    // Constructed before the client, so that lines logged while the client is created count as
    // well.
    LogCapture log;
    std::unique_ptr<SmtpClient> client(SmtpClient::create(
            row.hasConfig ? SmtpClientConfig(QStringLiteral("127.0.0.1"), 9, QStringLiteral("u"), QStringLiteral("p"))
                          : SmtpClientConfig(),
            QString(), nullptr));
    // Attached before send, so that an outcome reported from inside send would be caught.
    ClientOutcomes outcomes(client.get());
    EXPECT_FALSE(client->send(row.message, QStringLiteral("tag")));
    // No event loop has run since send, so this shows that the refusal itself reports nothing: the
    // false result is all the caller gets.
    EXPECT_TRUE(outcomes.all().isEmpty());
    // Comparing the whole list makes a second line of the same level fail the test too.
    EXPECT_EQ(log.texts(row.logType), QStringList{QString::fromLatin1(row.logText)});
}

INSTANTIATE_TEST_SUITE_P(Rows, SmtpClientRefusalTest, testing::ValuesIn(kRefusalRows),
                         rowName<RefusalRow>);

// True from send means only that the mail was queued. The addresses show what still counts as
// plain: a dot, plus sign, underscore or apostrophe before the at sign, and a domain without a
// dot.
TEST(SmtpClientAcceptance, PlainAddressesAndTokenContentTypesAreQueued)
{
    std::unique_ptr<SmtpClient> client(SmtpClient::create(
            SmtpClientConfig(QStringLiteral("127.0.0.1"), 9, QStringLiteral("u"), QStringLiteral("p")), QString(),
            nullptr));
    EXPECT_TRUE(client->send(messageWith(QStringLiteral("a.b+c@sub.example.org"),
                                         {QStringLiteral("x_y@example.org"), QStringLiteral("o'k@host")}),
                             QString()));
    EXPECT_TRUE(client->send(messageWithAttachmentType(QStringLiteral("application/vnd.ms-excel")), QString()));
    // A null content type passes because MailAttachment replaces it with application/octet-stream,
    // as the last test of this file shows.
    EXPECT_TRUE(client->send(messageWithAttachmentType(QString()), QString()));
}

// Callers check an address before they spend anything on a mail; the check must be the one the client applies.
TEST(MailAddressPlainness, AgreesWithWhatTheClientQueues)
{
    // The two long addresses enclose the length limit: 248 + 5 = 253 characters are accepted, 250
    // + 5 = 255 are not. The null string at the end counts as not plain.
    const QString addresses[] = {QStringLiteral("a.b+c@sub.example.org"), QStringLiteral("o'k@host"),
                                 QStringLiteral("to@example.org\r\nRCPT TO: <x@example.org>"),
                                 QStringLiteral("fr\u00f6m@example.org"), QStringLiteral("a>b@example.org"),
                                 QStringLiteral("a b@example.org"), QStringLiteral("ab@"), QStringLiteral("@ab"),
                                 QStringLiteral("a@b@example.org"), QString(250, QLatin1Char('a')) + "@b.cd",
                                 QString(248, QLatin1Char('a')) + "@b.cd", QString()};
    // Paired with addresses by index, so a new address needs its value at the same position here.
    const QList<bool> expected{true, true, false, false, false, false, false, false, false, false, true, false};
    std::unique_ptr<SmtpClient> client(SmtpClient::create(
            SmtpClientConfig(QStringLiteral("127.0.0.1"), 9, QStringLiteral("u"), QStringLiteral("p")), QString(),
            nullptr));
    LogCapture log;
    for (qsizetype index = 0; index < std::ssize(addresses); ++index) {
        const QString &address = addresses[index];
        EXPECT_EQ(MailAddress::isPlainAddress(address), expected.at(index)) << address.toStdString();
        // One client serves the whole loop, so the long address at index 10 also shows that eight
        // refusals in a row do not keep a later good mail out.
        EXPECT_EQ(client->send(messageWith(QStringLiteral("from@example.org"), {address}), QString()),
                  expected.at(index))
                << address.toStdString();
    }
}

// Leaving out the flag must give the strict setting: plain SMTP at the start, with no permission
// to go on unencrypted.
TEST(SmtpClientConfigValues, FourArgumentConstructorRequiresStartTls)
{
    const SmtpClientConfig config(QStringLiteral("h"), 25, QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(config.isNull());
    EXPECT_EQ(config.protocol(), SmtpClientConfig::Smtp);
    EXPECT_FALSE(config.isUnencryptedConnectionAllowed());
    EXPECT_TRUE(SmtpClientConfig().isNull());
}

TEST(MailAttachmentValues, IsNullWithoutDataOrFileNameAndDefaultsItsType)
{
    EXPECT_TRUE(MailAttachment(QByteArray(), QStringLiteral("f"), QStringLiteral("text/plain")).isNull());
    // Without a file name the attachment is null and drops even the content type it was given; the
    // default type is filled in only when both data and name are there.
    const MailAttachment withoutName("d", QString(), QStringLiteral("text/plain"));
    EXPECT_TRUE(withoutName.isNull());
    EXPECT_TRUE(withoutName.contentType().isEmpty());
    const MailAttachment untyped("d", QStringLiteral("f"), QString());
    EXPECT_FALSE(untyped.isNull());
    EXPECT_EQ(untyped.contentType(), QStringLiteral("application/octet-stream"));
}

} // namespace
