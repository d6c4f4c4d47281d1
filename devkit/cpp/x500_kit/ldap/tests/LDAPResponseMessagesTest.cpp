/*
 * Feeds hand-written BER octets to LDAPMessage::createFromByteArray and checks what comes out: a
 * result response, a search entry, the null message of a class, or no message. The input is the
 * content of an LDAPMessage, its message ID followed by the operation, without the outer SEQUENCE
 * header. Two tables drive the readable and the unreadable results, and a LogCapture set up before
 * decoding shows what the decoding logged. The last test starts a step earlier, with whole
 * messages from a Python script that LDAPReceiveBuffer first has to cut into envelopes.
 */
#include "LogCapture.h"
#include "impl/LDAPMessageAddResponse.h"
#include "impl/LDAPMessageBindResponse.h"
#include "impl/LDAPMessageCompareResponse.h"
#include "impl/LDAPMessageDeleteResponse.h"
#include "impl/LDAPMessageModifyDNResponse.h"
#include "impl/LDAPMessageModifyResponse.h"
#include "impl/LDAPMessageSearchResultDone.h"
#include "impl/LDAPMessageSearchResultEntry.h"
#include "impl/LDAPReceiveBuffer.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <vector>

using namespace ldap_impl;

namespace {

struct ResultResponseCase
{
    const char *name;
    // The spaces are for the reader; QByteArray::fromHex skips them. In 020101 6107 0a0100 0400
    // 0400 the message ID is 1 and the operation has seven octets: the ENUMERATED code 0, an empty
    // DN and an empty diagnostic message.
    const char *hexContent;
    // The tag number, which is the low five bits of the operation's first octet: 0x61 gives 1 and
    // 0x6f gives 15.
    int protocolOpType;
    int messageId;
    int code;
    const char *dn;
    const char *diagnosticMessage;
    const char *codeText;
};

class LDAPResultResponseTest : public testing::TestWithParam<ResultResponseCase>
{
};

TEST_P(LDAPResultResponseTest, ReadsTheResult)
{
    const ResultResponseCase &row = GetParam();
    // Must exist before the decoding, or lines written by it would escape the count at the end.
    LogCapture log;
    const std::unique_ptr<LDAPMessage> message = LDAPMessage::createFromByteArray(QByteArray::fromHex(row.hexContent));
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->isNull());
    EXPECT_EQ(message->protocolOpType(), row.protocolOpType);
    EXPECT_EQ(message->messageId(), row.messageId);
    // The rows cover several operations, and each answer must be reachable through this common
    // base, whatever its own class is.
    const auto *response = dynamic_cast<const LDAPResultResponse *>(message.get());
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->result().isNull());
    EXPECT_EQ(response->result().code().value(), row.code);
    EXPECT_EQ(response->result().code().toString(), QString::fromLatin1(row.codeText));
    EXPECT_EQ(response->result().dn(), QString::fromUtf8(row.dn));
    EXPECT_EQ(response->result().diagnosticMessage(), QString::fromUtf8(row.diagnosticMessage));
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

// Lengths in the rows have to add up. In ModifyWithTexts 0x0e is 14: three octets for the code,
// six for the DN "dc=x" with its header and five for "ok!" with its header. Change a text and its
// own length and the operation's length must follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, LDAPResultResponseTest,
    testing::Values(
        ResultResponseCase{"BindSuccess", "020101 6107 0a0100 0400 0400", 1, 1, 0, "", "", "Success (0)"},
        ResultResponseCase{"BindInvalidCredentials", "020102 6107 0a0131 0400 0400", 1, 2, 49, "", "",
                           "InvalidCredentials (49)"},
        ResultResponseCase{"DoneNoSuchObject", "020103 6507 0a0120 0400 0400", 5, 3, 32, "", "", "NoSuchObject (32)"},
        ResultResponseCase{"ModifyWithTexts", "020104 670e 0a0100 0404 64633d78 0403 6f6b21", 7, 4, 0, "dc=x", "ok!",
                           "Success (0)"},
        ResultResponseCase{"AddEntryAlreadyExists", "020105 6907 0a0144 0400 0400", 9, 5, 68, "", "",
                           "EntryAlreadyExists (68)"},
        ResultResponseCase{"DeleteNotAllowedOnNonLeaf", "020106 6b07 0a0142 0400 0400", 11, 6, 66, "", "",
                           "NotAllowedOnNonLeaf (66)"},
        ResultResponseCase{"ModifyDnSuccess", "020107 6d07 0a0100 0400 0400", 13, 7, 0, "", "", "Success (0)"},
        ResultResponseCase{"CompareFalse", "020108 6f07 0a0105 0400 0400", 15, 8, 5, "", "", "CompareFalse (5)"},
        ResultResponseCase{"CompareTrue", "020109 6f07 0a0106 0400 0400", 15, 9, 6, "", "", "CompareTrue (6)"},
        // Servers write IDs minimally, so 32768 and more arrive in three octets.
        ResultResponseCase{"ThreeOctetMessageId", "0203010000 6107 0a0100 0400 0400", 1, 65536, 0, "", "",
                           "Success (0)"},
        // An unknown code is kept and named by its number; the answer is not lost.
        ResultResponseCase{"UnknownCode", "02010a 6507 0a0176 0400 0400", 5, 10, 118, "", "", "118 (118)"},
        ResultResponseCase{"ReferralAfterTheResultIsNotRead", "02010b 650d 0a010a 0400 0400 a304 0402 6c64", 5, 11,
                           10, "", "", "Referral (10)"},
        ResultResponseCase{"NonUtf8DiagnosticIsReplaced", "02010c 6508 0a0150 0400 0401 ff", 5, 12, 80, "",
                           "\xef\xbf\xbd", "Other (80)"}),
    rowName<ResultResponseCase>);

TEST(LDAPResponseMessagesTest, ReadsASearchResultEntry)
{
    // The operation's 0x17 is 23 octets: six for the name "cn=x" and 17 for the attribute list.
    // The values "a" and "bc" sit in a SET, tag 31, inside the attribute's SEQUENCE, and must keep
    // their order.
    const auto message = LDAPMessage::createFromByteArray(
        QByteArray::fromHex("020102 6417 0404636e3d78 300f 300d 0402736e 3107 040161 04026263"));
    ASSERT_TRUE(message);
    const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(message.get());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->messageId(), 2);
    EXPECT_EQ(entry->protocolOpType(), LDAPMessage::SearchResultEntry);
    EXPECT_EQ(entry->entry(), LdapSearchResultEntry(QStringLiteral("cn=x"),
                                                    {LdapAttribute(QStringLiteral("sn"), {"a", "bc"})}));
}

TEST(LDAPResponseMessagesTest, KeepsAttributesWithoutValues)
{
    // Both attributes end in 3100, an empty SET. Such an attribute is a valid answer and must stay
    // in the list with its type, not be dropped or make the entry unreadable.
    const auto message = LDAPMessage::createFromByteArray(
        QByteArray::fromHex("020102 6418 0404636e3d78 3010 3006 0402736e 3100 3006 04026f75 3100"));
    ASSERT_TRUE(message);
    const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(message.get());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->entry().attributes(),
              (QList<LdapAttribute>{LdapAttribute(QStringLiteral("sn"), {}), LdapAttribute(QStringLiteral("ou"), {})}));
}

// A row for content that cannot be read in full, with the way the failure has to show itself.
struct UnreadableCase
{
    const char *name;
    const char *hexContent;
    // True: the result is the null message of its class; false: there is no message.
    bool nullMessage;
    // The critical lines in full and in order; an empty list means that the decoding has to stay
    // silent.
    QStringList criticalLines;
};

class LDAPUnreadableResponseTest : public testing::TestWithParam<UnreadableCase>
{
};

TEST_P(LDAPUnreadableResponseTest, GivesNoneOrTheNullMessage)
{
    const UnreadableCase &row = GetParam();
    LogCapture log;
    const auto message = LDAPMessage::createFromByteArray(QByteArray::fromHex(row.hexContent));
    if (row.nullMessage) {
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->isNull());
        // The ID is given up with the body: EntryWithoutAttributeList carries a readable ID 2, yet
        // the null message reports -1.
        EXPECT_EQ(message->protocolOpType(), -1);
        EXPECT_EQ(message->messageId(), -1);
        // An entry message has no result to look at, so the concrete class decides which part must
        // be null.
        if (const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(message.get())) {
            EXPECT_TRUE(entry->entry().isNull());
        } else {
            const auto *response = dynamic_cast<const LDAPResultResponse *>(message.get());
            ASSERT_TRUE(response);
            EXPECT_TRUE(response->result().isNull());
            // A null result reads as Other, so a caller who looks at the code alone does not take
            // an unreadable answer for Success (0).
            EXPECT_EQ(response->result().code().value(), LdapResultCode::Other);
        }
    } else {
        EXPECT_FALSE(message);
    }
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalLines);
    // Together with the comparison above, this rules out lines of other levels.
    EXPECT_EQ(log.count(), row.criticalLines.size());
}

// The rows differ in how far the reading gets. ResultWithoutDiagnostic has two whole elements
// where three are needed, and gives the null message; OperationContentIncomplete ends in a lone 04
// without a length, and gives none. TruncatedContent announces seven octets but brings five.
INSTANTIATE_TEST_SUITE_P(
    Cases, LDAPUnreadableResponseTest,
    testing::Values(
        UnreadableCase{"EntryValuesInASequence", "020102 6417 0404636e3d78 300f 300d 0402736e 3007 040161 04026263",
                       true, {}},
        UnreadableCase{"EntryAttributeTypeMissing", "020102 640c 0404636e3d78 3004 3002 3100", true, {}},
        UnreadableCase{"EntryValueNotAnOctetString", "020102 640f 0404636e3d78 3007 3005 0400 3101 0a", true, {}},
        UnreadableCase{"EntryWithoutAttributeList", "020102 6406 0404636e3d78", true, {}},
        UnreadableCase{"ResultWithoutDiagnostic", "020101 6105 0a0100 0400", true, {"Wrong args."}},
        UnreadableCase{"ResultCodeAsInteger", "020101 6107 020100 0400 0400", true, {"Wrong args."}},
        UnreadableCase{"SearchResultReference", "020104 7305 0403616263", false,
                       {"Unhandled LDAPMessage: 73 05 04 03 61 62 63"}},
        UnreadableCase{"RequestFromTheServer", "020104 4a00", false, {"Unhandled LDAPMessage: 4a 00"}},
        UnreadableCase{"UniversalOperation", "020104 3000", false, {"Unhandled LDAPMessage: 30 00"}},
        UnreadableCase{"ContextOperation", "020104 a100", false, {"Unhandled LDAPMessage: a1 00"}},
        // Controls carry tag [0], which the reader refuses.
        UnreadableCase{"WithControls", "020101 6107 0a0100 0400 0400 a000", false, {}},
        UnreadableCase{"NoOperation", "020101", false, {}},
        UnreadableCase{"MessageIdNotAnInteger", "0a0101 6107 0a0100 0400 0400", false, {}},
        UnreadableCase{"OperationContentIncomplete", "020101 6104 0a0100 04", false, {}},
        UnreadableCase{"TruncatedContent", "020101 6107 0a0100 0400", false, {}},
        UnreadableCase{"Empty", "", false, {}}),
    rowName<UnreadableCase>);

// Responses as another encoder writes them: three-octet IDs, three length octets, an unknown code.
TEST(LDAPResponseMessagesTest, ReadsResponsesEncodedByPyasn1)
{
    QProcess python;
    python.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(TEST_DATA_DIR "/encode_ldap_responses.py")});
    // Also false if the interpreter could not be started, so the exit code below is read from a
    // process that ran.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QHash<QByteArray, QByteArray> encoded;
    // The script prints one message per line as a name, a space and hex digits. The empty piece
    // after the last newline has a single part and is skipped.
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            encoded.insert(parts.at(0), QByteArray::fromHex(parts.at(1)));
    }
    // QHash::value gives an empty array for a name it lacks, so a missing line is caught here and
    // not as an odd decoding error later.
    ASSERT_EQ(encoded.size(), 3);

    // All three messages go in before the first take, so the buffer has to find the borders
    // between them by their length octets.
    LDAPReceiveBuffer buffer;
    for (const char *name : {"BindThreeOctetId", "EntryWithThreeLengthOctets", "DoneUnknownCode"})
        buffer.append(encoded.value(name));
    std::vector<std::unique_ptr<LDAPMessage>> messages;
    // One envelope is filled again by each take, so its content is decoded before the next call.
    LDAPMessageEnvelope envelope;
    while (buffer.take(&envelope) == LDAPReceiveBuffer::Status::Message)
        messages.push_back(LDAPMessage::createFromByteArray(envelope.content()));
    ASSERT_EQ(messages.size(), 3);
    // The loop stops on whatever is not a message. Three messages and no octets left show that it
    // stopped because the buffer was used up.
    EXPECT_EQ(buffer.unreadSize(), 0);

    const auto *bind = dynamic_cast<const LDAPMessageBindResponse *>(messages.at(0).get());
    ASSERT_TRUE(bind);
    // 70000 is above 65535 and needs three octets. The entry's 40000 would fit two, but its top
    // bit is set, so BER puts a zero octet in front to keep it positive.
    EXPECT_EQ(bind->messageId(), 70000);
    EXPECT_EQ(bind->result(), LdapResult(LdapResultCode(49), QStringLiteral("cn=admin,dc=x"), QStringLiteral("hello")));

    const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(messages.at(1).get());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->messageId(), 40000);
    // The value of 100000 octets is what forces three length octets, as two reach 65535. The small
    // value after it shows that the reader continues at the right place.
    EXPECT_EQ(entry->entry(),
              LdapSearchResultEntry(QStringLiteral("cn=x"),
                                    {LdapAttribute(QStringLiteral("jpegPhoto"),
                                                   {QByteArray(100000, '\xff'), QByteArray("small")})}));

    const auto *done = dynamic_cast<const LDAPMessageSearchResultDone *>(messages.at(2).get());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->result().code().value(), 118);
    EXPECT_EQ(done->result().toString(), QStringLiteral("m_code=118 (118), m_dn=, m_diagnosticMessage=no such entry"));
}

} // namespace
