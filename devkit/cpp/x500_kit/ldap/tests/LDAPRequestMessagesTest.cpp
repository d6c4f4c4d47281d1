/*
 * Checks the octets that the request classes produce in two independent ways: against fixed octets
 * in a table, and by having a Python process decode them and comparing the fields it reports. The
 * one table, requestCases(), feeds both parameterized tests; a row leaves a column empty to drop
 * out of that check. The peer test takes its answers from a single run of the interpreter, started
 * on first use and looked up by row name, so names must be unique. Covering another form of
 * request normally means adding a row.
 */
#include "Asn1ArgList.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"
#include "impl/LDAPMessageAddRequest.h"
#include "impl/LDAPMessageBindRequest.h"
#include "impl/LDAPMessageCompareRequest.h"
#include "impl/LDAPMessageDeleteRequest.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageModifyDNRequest.h"
#include "impl/LDAPMessageModifyRequest.h"
#include "impl/LDAPMessageSearchRequest.h"
#include "impl/LDAPMessageUnbindRequest.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>
#include <vector>

using namespace ldap_impl;

namespace {

// A filter kind the writer does not know.
class UnknownTypeFilter : public LdapSearchFilter
{
public:
    UnknownTypeFilter() : LdapSearchFilter(5) {}
};

struct RequestCase
{
    const char *name;
    // Called anew by each check that needs the octets, so the request is built while a test runs
    // and not when the table is made.
    std::function<QByteArray()> octets;
    // The exact octets, or empty where only the decoding peer checks the row.
    QByteArray expected;
    // The fields the peer decodes, as JSON, or empty where the row is no complete RFC 4511 message.
    QByteArray peerFields;
    // DER agrees with our writer (no zero or negative INTEGER, sets of one value, lengths under 64 KiB).
    bool derEqual;
};

// Request is named by the caller and the argument types are deduced. The lambda captures the
// arguments by value, because it runs long after the table's temporaries are gone.
template <typename Request, typename... Args>
std::function<QByteArray()> envelopeOf(Args... args)
{
    return [=] { return LDAPMessageEnvelope::fromMessage(Request(args...)).toByteArray(); };
}

std::function<QByteArray()> searchEnvelopeOf(int messageId, const std::function<LdapSearchParameters()> &parameters)
{
    return [=] {
        return LDAPMessageEnvelope::fromMessage(LDAPMessageSearchRequest(messageId, parameters())).toByteArray();
    };
}

QSharedPointer<LdapSearchFilter> presentUid()
{
    return QSharedPointer<LdapSearchFilter>(new LdapSearchPresentFilter(QStringLiteral("uid")));
}

// The size limit is fixed at 0, which the writer puts out as 02 04 00000000 where DER has 02 01
// 00. This is why SearchPresence and SearchEquality have derEqual false.
LdapSearchParameters searchOfDcX(int timeLimit, const QSharedPointer<LdapSearchFilter> &filter,
                                 const QStringList &attributes)
{
    return LdapSearchParameters(QStringLiteral("dc=x"), LdapSearchScope::WholeSubtree, LdapDerefAliases::DerefAlways,
                                0, timeLimit, false, filter, attributes);
}

LdapAttribute attribute(const char *type, const QList<QByteArray> &values)
{
    return LdapAttribute(QString::fromUtf8(type), values);
}

const QString kCn = QStringLiteral("cn=x");
// Three two-octet letters: 11 characters but 14 octets in UTF-8, so a length counted in characters
// would give a wrong encoding.
const QString kCyrillicDn = QString::fromUtf8("cn=\xd0\x96\xd0\xb8\xd0\xb2,dc=x");

// Lengths are counted from the inside out. In Bind, the version takes 3 octets, the name 6 and the
// password 4, so the operation's length is 0x0d = 13; with its 2-octet header and the 3-octet
// message ID the envelope's is 0x12 = 18. In ModifyDnNewSuperior the extra element 80 04 636e3d7a
// adds 6 octets to both lengths of ModifyDn, 0x0f to 0x15 and 0x14 to 0x1a; a null new superior is
// left out altogether.
std::vector<RequestCase> requestCases()
{
    // 70000 is 0x11170, so the lengths around the photo no longer fit in two octets and their
    // longer form is exercised. The row using it has no fixed octets and relies on the peer for
    // its content.
    const QByteArray photo(70000, 'p');
    return {
        {"Unbind", envelopeOf<LDAPMessageUnbindRequest>(7), QByteArray::fromHex("30050201074200"),
         R"({"messageID":7,"protocolOp":{"unbindRequest":null}})", true},
        {"UnbindWithMessageId300", envelopeOf<LDAPMessageUnbindRequest>(300), QByteArray::fromHex("3006 0202012c 4200"),
         R"({"messageID":300,"protocolOp":{"unbindRequest":null}})", true},
        {"Delete", envelopeOf<LDAPMessageDeleteRequest>(5, kCn), QByteArray::fromHex("3009 020105 4a04636e3d78"),
         R"({"messageID":5,"protocolOp":{"delRequest":"cn=x"}})", true},
        {"SearchPresence",
         searchEnvelopeOf(2, [] { return searchOfDcX(8, presentUid(), {QStringLiteral("cn")}); }),
         QByteArray::fromHex("3028 020102 6323 0404 64633d78 0a0102 0a0103 020400000000 020108 010100 8703756964"
                             "3004 0402636e"
                             ),
         R"({"messageID":2,"protocolOp":{"searchRequest":{"baseObject":"dc=x","scope":2,"derefAliases":3,
             "sizeLimit":0,"timeLimit":8,"typesOnly":false,"filter":{"present":"uid"},"attributes":["cn"]}}})",
         false},
        {"SearchEquality",
         searchEnvelopeOf(3,
                          [] {
                              // The filter becomes a3 09: 5 octets for uid and 4 for ab, each with
                              // its header, under context tag 3.
                              const QSharedPointer<LdapSearchFilter> filter(
                                  new LdapSearchEqualityMatchFilter(QStringLiteral("uid"), QByteArray("ab")));
                              // An empty attribute list is still written, as the empty sequence 30
                              // 00.
                              return searchOfDcX(30, filter, {});
                          }),
         QByteArray::fromHex("302a 020103 6325 0404 64633d78 0a0102 0a0103 020400000000 02011e 010100 a309 0403756964"
                             "04026162 3000"),
         R"({"messageID":3,"protocolOp":{"searchRequest":{"baseObject":"dc=x","scope":2,"derefAliases":3,
             "sizeLimit":0,"timeLimit":30,"typesOnly":false,
             "filter":{"equalityMatch":{"attributeDesc":"uid","assertionValue":"ab"}},"attributes":[]}}})",
         false},
        {"SearchWithoutFilterIsEmpty",
         searchEnvelopeOf(2, [] { return searchOfDcX(8, {}, {QStringLiteral("cn")}); }),
         QByteArray::fromHex("300502010263 00"), QByteArray(), false},
        {"SearchUnknownFilterWritesNoFilter",
         searchEnvelopeOf(2,
                          [] { return searchOfDcX(8, QSharedPointer<LdapSearchFilter>(new UnknownTypeFilter), {}); }),
         QByteArray::fromHex("301f 020102 631a 0404 64633d78 0a0102 0a0103 020400000000 020108 010100 3000"),
         QByteArray(), false},
        {"SearchThreeOctetIdNonAsciiBase",
         searchEnvelopeOf(65536,
                          [] {
                              // 65536 is 0x010000 and needs three octets as an INTEGER. Both
                              // limits are above zero, so the DER form agrees with the writer's
                              // and derEqual can be true.
                              return LdapSearchParameters(kCyrillicDn, LdapSearchScope::SingleLevel,
                                                          LdapDerefAliases::DerefInSearching, 5, 10, true,
                                                          presentUid(), {QStringLiteral("cn"), QStringLiteral("mail")});
                          }),
         QByteArray(),
         QByteArray(R"({"messageID":65536,"protocolOp":{"searchRequest":{"baseObject":")") + kCyrillicDn.toUtf8()
             + R"(","scope":1,"derefAliases":1,"sizeLimit":5,"timeLimit":10,"typesOnly":true,
             "filter":{"present":"uid"},"attributes":["cn","mail"]}}})",
         true},
        {"Compare", envelopeOf<LDAPMessageCompareRequest>(4, kCn, QStringLiteral("sn"), QByteArray("x")),
         QByteArray::fromHex("3014 020104 6e0f 0404636e3d78 3007 0402736e 040178"),
         R"({"messageID":4,"protocolOp":{"compareRequest":{"entry":"cn=x",
             "ava":{"attributeDesc":"sn","assertionValue":"x"}}}})",
         true},
        {"Add", envelopeOf<LDAPMessageAddRequest>(6, kCn, QList<LdapAttribute>{attribute("sn", {"x"})}),
         QByteArray::fromHex("3018 020106 6813 0404636e3d78 300b 3009 0402736e 3103 040178"),
         R"({"messageID":6,"protocolOp":{"addRequest":{"entry":"cn=x","attributes":[{"type":"sn","vals":["x"]}]}}})",
         true},
        {"AddSeveralValuesAndABigOne",
         envelopeOf<LDAPMessageAddRequest>(
             11, kCn,
             QList<LdapAttribute>{attribute("objectClass", {"top", "person"}), attribute("jpegPhoto", {photo})}),
         QByteArray(),
         R"({"messageID":11,"protocolOp":{"addRequest":{"entry":"cn=x","attributes":[
             {"type":"objectClass","vals":["top","person"]},{"type":"jpegPhoto","vals":[")"
             + photo + R"("]}]}}})",
         false},
        {"Modify",
         envelopeOf<LDAPMessageModifyRequest>(
             9, kCn, QList<LdapModifyOption>{LdapModifyOption(LdapModifyOption::Replace, attribute("sn", {"y"}))}),
         QByteArray::fromHex("301d 020109 6618 0404636e3d78 3010 300e 0a0102 3009 0402736e 3103 040179"),
         R"({"messageID":9,"protocolOp":{"modifyRequest":{"object":"cn=x",
             "changes":[{"operation":2,"modification":{"type":"sn","vals":["y"]}}]}}})",
         true},
        {"ModifyAddAndDelete",
         envelopeOf<LDAPMessageModifyRequest>(
             12, kCn,
             QList<LdapModifyOption>{LdapModifyOption(LdapModifyOption::Add, attribute("mail", {"a@x", "b@x"})),
                                     LdapModifyOption(LdapModifyOption::Delete, attribute("sn", {}))}),
         QByteArray(),
         R"({"messageID":12,"protocolOp":{"modifyRequest":{"object":"cn=x","changes":[
             {"operation":0,"modification":{"type":"mail","vals":["a@x","b@x"]}},
             {"operation":1,"modification":{"type":"sn","vals":[]}}]}}})",
         false},
        {"ModifyDn",
         envelopeOf<LDAPMessageModifyDNRequest>(10, kCn, QStringLiteral("cn=y"), true, QString()),
         QByteArray::fromHex("3014 02010a 6c0f 0404636e3d78 0404636e3d79 0101ff"),
         R"({"messageID":10,"protocolOp":{"modDNRequest":{"entry":"cn=x","newrdn":"cn=y","deleteoldrdn":true}}})",
         true},
        {"ModifyDnNewSuperior",
         envelopeOf<LDAPMessageModifyDNRequest>(10, kCn, QStringLiteral("cn=y"), false, QStringLiteral("cn=z")),
         QByteArray::fromHex("301a 02010a 6c15 0404636e3d78 0404636e3d79 010100 8004636e3d7a"),
         R"({"messageID":10,"protocolOp":{"modDNRequest":{"entry":"cn=x","newrdn":"cn=y","deleteoldrdn":false,
             "newSuperior":"cn=z"}}})",
         true},
        {"Bind", envelopeOf<LDAPMessageBindRequest>(1, kCn, QStringLiteral("pw")),
         QByteArray::fromHex("3012 020101 600d 020103 0404636e3d78 80027077"),
         R"({"messageID":1,"protocolOp":{"bindRequest":{"version":3,"name":"cn=x",
             "authentication":{"simple":"pw"}}}})",
         true},
        {"BindEmptyPassword", envelopeOf<LDAPMessageBindRequest>(1, kCn, QString()),
         QByteArray::fromHex("3010 020101 600b 020103 0404636e3d78 8000"),
         R"({"messageID":1,"protocolOp":{"bindRequest":{"version":3,"name":"cn=x",
             "authentication":{"simple":""}}}})",
         true},
    };
}

// One answer of the Python process. The peer test expects rest and error to be empty and compares
// der, in hex, with the row's own octets.
struct PeerDecoding
{
    QJsonObject fields;
    QString rest;
    QString der;
    QString error;
};

// Every row's octets decoded by pyasn1 with ldap3's LDAPMessage, in one run of the interpreter.
class PeerDecodings
{
public:
    static const QHash<QString, PeerDecoding> &all()
    {
        // The first test to ask pays for the process, the later ones only look up. Running a
        // single peer test still decodes every row that has peer fields.
        static const QHash<QString, PeerDecoding> decodings = decodeAll();
        return decodings;
    }

private:
    static QHash<QString, PeerDecoding> decodeAll()
    {
        QByteArray input;
        for (const RequestCase &row : requestCases()) {
            // Each line is the row's name, a space and the octets in hex, for example "Unbind
            // 30050201074200".
            if (!row.peerFields.isEmpty())
                input += QByteArray(row.name) + ' ' + row.octets().toHex() + '\n';
        }
        QProcess python;
        python.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(TEST_DATA_DIR "/decode_ldap_messages.py")});
        python.write(input);
        // Closing the channel gives the script its end of input. The outcome of the wait is not
        // tested here: a row without an answer fails in its own test.
        python.closeWriteChannel();
        python.waitForFinished(60000);
        QHash<QString, PeerDecoding> decodings;
        const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            // Whatever is not a JSON object parses to an empty one and is skipped, such as the
            // empty piece after the last line break.
            if (object.isEmpty())
                continue;
            decodings.insert(object.value(QStringLiteral("name")).toString(),
                             {object.value(QStringLiteral("fields")).toObject(),
                              object.value(QStringLiteral("rest")).toString(),
                              object.value(QStringLiteral("der")).toString(),
                              object.value(QStringLiteral("error")).toString()});
        }
        // The tests report just an absent answer, so the cause, such as a module that cannot be
        // imported, is logged here.
        if (decodings.isEmpty())
            qWarning().noquote() << "python3 peer failed:" << python.readAllStandardError();
        return decodings;
    }
};

// The condition must stay in step with the one in decodeAll(): a row listed here but not sent
// there would fail for want of an answer.
std::vector<RequestCase> peerCases()
{
    std::vector<RequestCase> rows;
    for (const RequestCase &row : requestCases()) {
        if (!row.peerFields.isEmpty())
            rows.push_back(row);
    }
    return rows;
}

class LDAPRequestMessagesTest : public testing::TestWithParam<RequestCase>
{
};

// A fixture of its own, because it runs over peerCases() and not over the whole table.
class LDAPRequestMessagesPeerTest : public testing::TestWithParam<RequestCase>
{
};

TEST_P(LDAPRequestMessagesTest, WritesTheExactOctets)
{
    const RequestCase &row = GetParam();
    const QByteArray octets = row.octets();
    // Rows without fixed octets still go through the envelope checks below.
    if (!row.expected.isEmpty()) {
        EXPECT_EQ(octets.toHex(' ').toStdString(), row.expected.toHex(' ').toStdString());
    }

    // One SEQUENCE whose length covers exactly the rest.
    Asn1ArgList envelope;
    QByteArray content;
    ASSERT_TRUE(Asn1ArgList::fromByteArray(octets, &envelope));
    EXPECT_EQ(envelope.count(), 1);
    EXPECT_TRUE(octets.startsWith(Asn1Identifier::SequenceOctets));
    ASSERT_TRUE(envelope.getElement(0, false, &content));
    EXPECT_TRUE(octets.endsWith(content));
}

TEST_P(LDAPRequestMessagesPeerTest, DecodesAsWritten)
{
    const RequestCase &row = GetParam();
    const auto found = PeerDecodings::all().constFind(QString::fromLatin1(row.name));
    ASSERT_NE(found, PeerDecodings::all().constEnd()) << "python3 with pyasn1 and ldap3 gave no answer";
    ASSERT_TRUE(found->error.isEmpty()) << found->error.toStdString();
    // Parsed before comparing, so line breaks, spaces and the order of members in the table's JSON
    // do not matter.
    const QJsonObject expected = QJsonDocument::fromJson(row.peerFields).object();
    ASSERT_FALSE(expected.isEmpty()) << "bad expected JSON";
    EXPECT_EQ(found->fields, expected) << QJsonDocument(found->fields).toJson().toStdString();
    // Nothing may be left over once the peer has read one message.
    EXPECT_EQ(found->rest, QString());
    if (row.derEqual) {
        // A stricter check than the fields: DER allows one encoding for each value, so equal
        // octets also show minimal lengths and the expected BOOLEAN form.
        EXPECT_EQ(found->der.toStdString(), row.octets().toHex().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LDAPRequestMessagesTest, testing::ValuesIn(requestCases()),
                         rowName<RequestCase>);
INSTANTIATE_TEST_SUITE_P(Cases, LDAPRequestMessagesPeerTest, testing::ValuesIn(peerCases()),
                         rowName<RequestCase>);

// The identifiers follow from the tag rules: the application class is 0x40, constructed adds 0x20,
// and the tag number comes on top. Unbind is 0x40 + 2 = 0x42 and delete 0x40 + 10 = 0x4a, both
// primitive; bind is 0x40 + 0x20 + 0 = 0x60.
TEST(LDAPRequestMessagesTest, PrimitiveOperationsAndTheNullEnvelope)
{
    // A default-constructed envelope is null and writes nothing, not an empty sequence.
    EXPECT_EQ(LDAPMessageEnvelope().toByteArray(), QByteArray());
    EXPECT_TRUE(LDAPMessageEnvelope().isNull());
    const LDAPMessageUnbindRequest unbind(7);
    EXPECT_FALSE(unbind.isNull());
    EXPECT_EQ(unbind.protocolOpType(), LDAPMessage::UnbindRequest);
    EXPECT_EQ(unbind.messageId(), 7);
    EXPECT_EQ(unbind.protocolOpIdentifier(), Asn1Identifier(Asn1TagClass::Application, false, 2));
    EXPECT_EQ(LDAPMessageDeleteRequest(5, kCn).protocolOpIdentifier().toByteArray(), QByteArray::fromHex("4a"));
    EXPECT_EQ(LDAPMessageBindRequest(1, kCn, QString()).protocolOpIdentifier().toByteArray(),
              QByteArray::fromHex("60"));
}

} // namespace
