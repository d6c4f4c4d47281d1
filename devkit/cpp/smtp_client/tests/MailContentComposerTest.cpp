/*
 * Checks the bytes a mail is turned into before it goes out: date, encoded words, line ends,
 * doubled periods, the composed mail and the multipart boundary. The small conversions are tested
 * alone, with tables of input and expected output. The compose tests share a fixture that fixes
 * the date and the boundary and builds a base message. compose() takes date and boundary as
 * arguments, so no clock or random value enters those tests and the output can be compared byte by
 * byte.
 */
#include "QtPrinters.h"
#include "impl/MailContentComposer.h"
#include "impl/MailEncoding.h"

#include <QDateTime>

#include <gtest/gtest.h>

using email_kit_impl::MailContentComposer;
using email_kit_impl::toEncodedWord;
using email_kit_impl::toMailDate;

namespace {

struct DateRow
{
    // Seconds east of UTC, negative to the west: -19800 is -(5 * 3600 + 30 * 60) and must print as
    // -0530.
    int offsetSeconds;
    const char *expected;
};

class MailDateTest : public testing::TestWithParam<DateRow>
{
};

TEST_P(MailDateTest, PrintsEnglishNamesAndTheOffset)
{
    // The clock time is given as local to the offset, so 07:08:09 stays the same in the rows and
    // only the last field changes.
    const QDateTime date(QDate(2026, 3, 5), QTime(7, 8, 9), Qt::OffsetFromUTC, GetParam().offsetSeconds);
    EXPECT_EQ(toMailDate(date), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Offsets, MailDateTest,
                         testing::Values(DateRow{3600, "Thu, 5 Mar 2026 07:08:09 +0100"},
                                         DateRow{-19800, "Thu, 5 Mar 2026 07:08:09 -0530"},
                                         DateRow{50400, "Thu, 5 Mar 2026 07:08:09 +1400"},
                                         DateRow{-43200, "Thu, 5 Mar 2026 07:08:09 -1200"},
                                         DateRow{0, "Thu, 5 Mar 2026 07:08:09 +0000"},
                                         DateRow{-12600, "Thu, 5 Mar 2026 07:08:09 -0330"}));

TEST(MailEncodedWord, EncodesEveryTextWhole)
{
    // The backslash in the empty word stops the compiler from reading two question marks and an
    // equals sign as the trigraph for #. In the last row the line break must end up inside the
    // base64: left raw in a header, it would start a separate Bcc line.
    const QList<QPair<QString, QString>> rows = {
            {QString(), QStringLiteral("=?UTF-8?B?\?=")},
            {QStringLiteral("Hi"), QStringLiteral("=?UTF-8?B?SGk=?=")},
            {QStringLiteral("Grüße"), QStringLiteral("=?UTF-8?B?R3LDvMOfZQ==?=")},
            {QStringLiteral("a\r\nBcc: x@y"), QStringLiteral("=?UTF-8?B?YQ0KQmNjOiB4QHk=?=")},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(toEncodedWord(text), expected) << text.toStdString();
    EXPECT_FALSE(toEncodedWord(QString(200, QLatin1Char('x'))).mid(10).contains(QLatin1String("?=?")));
}

TEST(MailLineEndings, MakesEveryLineEndACrLf)
{
    // A CR LF pair counts as one line end, a lone CR or LF as one too. So CR, CR LF, LF gives
    // three line ends, while LF followed by CR is not a pair and gives two.
    const QList<QPair<QByteArray, QByteArray>> rows = {
            {"a\r\nb", "a\r\nb"},       {"a\nb\n", "a\r\nb\r\n"}, {"a\rb", "a\r\nb"},
            {"\r\r\n\n", "\r\n\r\n\r\n"}, {"", ""},                  {"x\n\r", "x\r\n\r\n"},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(MailContentComposer::toCrLfLines(text), expected) << text.toStdString();
}

TEST(MailTransparency, DoublesThePeriodAtEachLineStart)
{
    // The start of the text counts as a line start, and so does the place after a bare LF. A
    // period inside a line, as in a.b, stays single.
    const QList<QPair<QByteArray, QByteArray>> rows = {
            {".\r\n", "..\r\n"},      {"a\r\n.\r\nb", "a\r\n..\r\nb"}, {"a.b\r\n", "a.b\r\n"},
            {"..x\n.", "...x\n.."}, {"", ""},                          {"\r\n.", "\r\n.."},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(MailContentComposer::dotStuffed(text), expected) << text.toStdString();
}

class MailComposeTest : public testing::Test
{
protected:
    const QDateTime m_date{QDate(2026, 12, 17), QTime(1, 2, 3), Qt::OffsetFromUTC, 3600};
    const QByteArray m_boundary = "0123456789abcdef0123456789abcdef";

    // The body has a line with a single period and bare LF line ends, so composing it needs both
    // conversions. The second recipient has no name, which covers the empty encoded word in the To
    // header.
    MailMessage message(int bodyContentType = MailMessage::PlainText) const
    {
        return MailMessage(MailAddress(QStringLiteral("from@example.org"), QStringLiteral("Ann")),
                           {MailAddress(QStringLiteral("a@example.org"), QStringLiteral("A")),
                            MailAddress(QStringLiteral("b@example.org"), QString())},
                           QStringLiteral("Hi"), QStringLiteral("Line\n.\nEnd"), bodyContentType);
    }
};

TEST_F(MailComposeTest, SinglePartMailIsTheExactHeadersAndStuffedBody)
{
    // The period from the body is doubled, while the final one stays single because it is the SMTP
    // end of data. The body has no line end of its own after End, so one is added before that
    // final period.
    EXPECT_EQ(MailContentComposer::compose(message(), m_date, m_boundary),
              QByteArray("From: =?UTF-8?B?QW5u?= <from@example.org>\r\n"
                         "To: =?UTF-8?B?QQ==?= <a@example.org>, =?UTF-8?B?\?= <b@example.org>\r\n"
                         "Date: Thu, 17 Dec 2026 01:02:03 +0100\r\n"
                         "Subject: =?UTF-8?B?SGk=?=\r\n"
                         "MIME-Version: 1.0\r\n"
                         "Content-Type: text/plain; charset=UTF-8\r\n"
                         "Content-Transfer-Encoding: 8bit\r\n"
                         "\r\n"
                         "Line\r\n..\r\nEnd\r\n"
                         ".\r\n"));
}

TEST_F(MailComposeTest, MultipartMailHasTheInlineBodyAndEveryAttachmentThatIsNotNull)
{
    MailMessage mail = message(MailMessage::Html);
    // The explicit length is needed because the data starts with a NUL, which would otherwise end
    // the string at once. The empty type must become application/octet-stream, and the bytes 00 01
    // ff become AAH/ in base64.
    mail.addAttachment(MailAttachment(QByteArray("\x00\x01\xff", 3), QStringLiteral("d.bin"), QString()));
    // A null QByteArray as content makes this attachment drop out of the mail, although it has a
    // name and a type.
    mail.addAttachment(MailAttachment(QByteArray(), QStringLiteral("empty.bin"), QStringLiteral("text/plain")));
    const QByteArray content = MailContentComposer::compose(mail, m_date, m_boundary);
    const QByteArray expectedTail =
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=0123456789abcdef0123456789abcdef\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "--0123456789abcdef0123456789abcdef\r\n"
            "Content-Disposition: inline\r\n"
            "Content-Type: text/html; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "Line\r\n..\r\nEnd\r\n"
            "--0123456789abcdef0123456789abcdef\r\n"
            "Content-Disposition: attachment; filename=\"=?UTF-8?B?ZC5iaW4=?=\"\r\n"
            "Content-Type: application/octet-stream\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n"
            "AAH/\r\n"
            "--0123456789abcdef0123456789abcdef--\r\n"
            ".\r\n";
    EXPECT_TRUE(content.endsWith(expectedTail)) << content.toStdString();
}

TEST_F(MailComposeTest, AttachmentBase64IsCutInto76CharacterLines)
{
    MailMessage mail = message();
    const QByteArray data(100, '\xab');
    mail.addAttachment(MailAttachment(data, QStringLiteral("f"), QStringLiteral("a/b")));
    const QByteArray content = MailContentComposer::compose(mail, m_date, m_boundary);
    const QByteArray base64 = data.toBase64();
    // 100 bytes make 34 groups of up to three, so 34 * 4 = 136 characters: one line of 76 and one
    // of 60.
    ASSERT_EQ(base64.size(), 136);
    EXPECT_TRUE(content.contains("\r\n\r\n" + base64.left(76) + "\r\n" + base64.mid(76) + "\r\n--" + m_boundary + "--\r\n"))
            << content.toStdString();
}

TEST_F(MailComposeTest, OnlyNullAttachmentsStillMakeAMultipartMail)
{
    MailMessage mail = message();
    // The attachment list is not empty, and that alone selects multipart, even though no
    // attachment part gets written.
    mail.addAttachment(MailAttachment());
    const QByteArray content = MailContentComposer::compose(mail, m_date, m_boundary);
    EXPECT_TRUE(content.contains("multipart/mixed"));
    EXPECT_FALSE(content.contains("Content-Disposition: attachment"));
    EXPECT_TRUE(content.endsWith("End\r\n--0123456789abcdef0123456789abcdef--\r\n.\r\n"));
}

TEST(MailBoundary, IsThirtyTwoLowerHexDigitsAndNew)
{
    const QByteArray first = MailContentComposer::newBoundary();
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(first, first.toLower());
    // fromHex() skips characters that are not hex digits, so the round trip gives the same text
    // only if all 32 are digits.
    EXPECT_EQ(QByteArray::fromHex(first).toHex(), first);
    EXPECT_NE(first, MailContentComposer::newBoundary());
}

} // namespace
