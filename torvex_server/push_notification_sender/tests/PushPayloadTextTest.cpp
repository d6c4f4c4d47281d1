/*
 * Checks the text forms that ids, call ids and encrypted content take in a push payload. Call ids
 * run as table rows, the other ids as direct comparisons. Encrypted text is taken apart again with
 * AesCrypt, so the layout and the content are both checked.
 */
#include "PushPayloadText.h"

#include "AesCrypt.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

struct CallIdRow
{
    const char *name;
    QByteArray callId;
    const char *text;
};

class PushPayloadCallIdTest : public testing::TestWithParam<CallIdRow>
{
};

// Only exactly 16 bytes become a UUID; shorter, longer or empty input gives the nil UUID instead
// of being cut or padded.
TEST_P(PushPayloadCallIdTest, IsUuidTextOrNil)
{
    EXPECT_EQ(PushPayloadText::fromCallId(GetParam().callId), QString::fromLatin1(GetParam().text));
}

const QByteArray kRfc4122Bytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

INSTANTIATE_TEST_SUITE_P(
    Rows, PushPayloadCallIdTest,
    testing::Values(CallIdRow{"SixteenBytes", kRfc4122Bytes, "00112233-4455-6677-8899-aabbccddeeff"},
                    CallIdRow{"Empty", QByteArray(), "00000000-0000-0000-0000-000000000000"},
                    CallIdRow{"FifteenBytes", kRfc4122Bytes.left(15), "00000000-0000-0000-0000-000000000000"},
                    CallIdRow{"SeventeenBytes", kRfc4122Bytes + "x", "00000000-0000-0000-0000-000000000000"}),
    rowName<CallIdRow>);

TEST(PushPayloadTextTest, IdsAreDecimalAndServerIdLowerCaseHex)
{
    EXPECT_EQ(PushPayloadText::fromId(-1), QStringLiteral("-1"));
    // This is 2^53 + 1, which a double cannot hold: passing through a JSON number would turn it
    // into 9007199254740992.
    EXPECT_EQ(PushPayloadText::fromId(9007199254740993), QStringLiteral("9007199254740993"));
    EXPECT_EQ(PushPayloadText::fromServerId(QByteArray::fromHex("0AFF10")), QStringLiteral("0aff10"));
}

TEST(PushPayloadTextTest, EncryptedContentIsCompactJsonBehindAFreshVector)
{
    const QJsonObject content{{QStringLiteral("title"), QStringLiteral("Grüße")}, {QStringLiteral("id"), QStringLiteral("7")}};
    const QByteArray compact = QJsonDocument(content).toJson(QJsonDocument::Compact);
    const QByteArray key = AesCrypt::generateKey();

    const QString first = encryptPushPayload(content, key);
    const QString second = encryptPushPayload(content, key);

    const QByteArray firstBytes = QByteArray::fromBase64(first.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The 16 extra bytes are the vector in front. The cipher text is as long as the JSON in bytes,
    // so no block padding is added.
    EXPECT_EQ(firstBytes.size(), compact.size() + 16);
    // The decoder also takes text without padding, so only encoding again and comparing proves the
    // exact form.
    EXPECT_EQ(QString::fromLatin1(firstBytes.toBase64()), first) << "standard Base64 with padding";
    // Same content and key, so only a new vector for each call can make the two texts differ.
    EXPECT_NE(first, second);
    AesCrypt crypt;
    EXPECT_EQ(crypt.decrypt(firstBytes, key), compact);
    EXPECT_FALSE(compact.contains(' '));
}

TEST(PushPayloadTextTest, WrongKeySizeGivesEmptyText)
{
    LogCapture capture;
    // A 16-byte key is refused: the caller gets empty text and one log line.
    EXPECT_TRUE(encryptPushPayload({{QStringLiteral("a"), QStringLiteral("b")}}, QByteArray(16, 'k')).isEmpty());
    EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("Invalid crypt key size.")});
}

} // namespace
