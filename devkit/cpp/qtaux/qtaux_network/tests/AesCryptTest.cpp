/*
 * Checks AesCrypt from three sides: round trips through one object, refused input with its log
 * entry, and agreement with the openssl command line in both directions. The encrypted form
 * throughout is a 16-byte vector followed by ciphertext as long as the plaintext, so the tests
 * split or join arrays at kIvSize. Several tests deliberately keep one object across calls,
 * because its key schedule, vector pool and output storage carry over from call to call.
 */
#include "AesCrypt.h"

#include "LogCapture.h"
#include "OpenSslTool.h"
#include "RowName.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kIvSize = 16;

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

TEST(AesCryptTest, EncryptedArrayIsAFreshVectorFollowedByCiphertextOfTheSameLength)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray plain = patternBytes(100);

    const QByteArray first = crypt.encrypt(plain, key);
    const QByteArray second = crypt.encrypt(plain, key);

    // 16 bytes of vector plus 100 of ciphertext. The same plaintext and key go in twice, so only
    // the vector can make the two results differ.
    ASSERT_EQ(first.size(), 116);
    ASSERT_EQ(second.size(), 116);
    EXPECT_NE(first.left(kIvSize), second.left(kIvSize));
    EXPECT_NE(first.mid(kIvSize), plain);
    EXPECT_EQ(crypt.decrypt(first, key), plain);
    EXPECT_EQ(crypt.decrypt(second, key), plain);
}

// In CTR mode a vector used twice under one key repeats the keystream, so parent and child must
// not draw the same one after a fork.
TEST(AesCryptTest, ForkedChildNeverReusesTheParentsNextVector)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray plain = patternBytes(32);
    // Fills the vector pool before the fork, so that the child inherits a copy with unused
    // vectors. Without this call each process would fill its own pool and the test would pass
    // without proving anything.
    ASSERT_FALSE(crypt.encrypt(plain, key).isEmpty());

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QByteArray iv = crypt.encrypt(plain, key).left(kIvSize);
        const bool written = write(fds[1], iv.constData(), size_t(iv.size())) == kIvSize;
        // _exit skips the destructors and exit handlers copied from the parent, so the child
        // neither runs the remaining tests nor flushes the parent's buffered output again.
        _exit(written ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies before writing makes read return 0
    // instead of blocking for ever.
    close(fds[1]);
    // Parent and child both make their second encryption here, so a pool simply carried over would
    // give them the same vector.
    const QByteArray parentIv = crypt.encrypt(plain, key).left(kIvSize);
    QByteArray childIv(kIvSize, Qt::Uninitialized);
    const ssize_t received = read(fds[0], childIv.data(), size_t(kIvSize));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(received, kIvSize);
    EXPECT_NE(childIv, parentIv);
}

TEST(AesCryptTest, OneObjectServesCallsWithDifferentKeys)
{
    AesCrypt crypt;
    const QByteArray keyA = AesCrypt::generateKey();
    const QByteArray keyB = AesCrypt::generateKey();
    const QByteArray plain = patternBytes(1200);
    // The keys then run A, B, B, B, A over the five calls: the object has to switch to B, stay
    // there through the wrong-key attempt, and return to A.
    const QByteArray encryptedA = crypt.encrypt(plain, keyA);
    const QByteArray encryptedB = crypt.encrypt(plain, keyB);

    // CTR has no integrity check: the wrong key yields garbage of the right length, not an error.
    const QByteArray wrong = crypt.decrypt(encryptedA, keyB);
    EXPECT_EQ(wrong.size(), plain.size());
    EXPECT_NE(wrong, plain);
    EXPECT_EQ(crypt.decrypt(encryptedB, keyB), plain);
    EXPECT_EQ(crypt.decrypt(encryptedA, keyA), plain);
}

TEST(AesCryptTest, DecryptingABareVectorGivesAnEmptyPlaintextWithoutError)
{
    LogCapture log;
    AesCrypt crypt;
    // The input is exactly the vector, leaving zero bytes of ciphertext. An empty array is also
    // what a failure returns, so the absence of a critical entry is what tells success here.
    EXPECT_TRUE(crypt.decrypt(patternBytes(kIvSize), AesCrypt::generateKey()).isEmpty());
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

TEST(AesCryptTest, GeneratedKeysAre32FreshBytes)
{
    const QByteArray first = AesCrypt::generateKey();
    const QByteArray second = AesCrypt::generateKey();
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(second.size(), 32);
    EXPECT_NE(first, second);
}

// CTR works as a stream cipher, so there is no last block to pad. 37 bytes give 37 + 16 = 53 with
// either setting; block padding would have stretched the ciphertext to 48.
TEST(AesCryptTest, PaddingSwitchChangesNoOutput)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray plain = patternBytes(37);
    for (const bool padding : {false, true}) {
        SCOPED_TRACE(padding ? "padding on" : "padding off");
        ASSERT_TRUE(crypt.setPaddingEnabled(padding));
        const QByteArray encrypted = crypt.encrypt(plain, key);
        EXPECT_EQ(encrypted.size(), plain.size() + kIvSize);
        EXPECT_EQ(crypt.decrypt(encrypted, key), plain);
    }
}

// One refused call: the direction, the sizes of data and key, and the text of the single critical
// entry it must log.
struct AesFailureCase
{
    const char *name;
    bool encrypt;
    int dataSize;
    int keySize;
    const char *expectedLog;
};

class AesCryptFailureTest : public testing::TestWithParam<AesFailureCase>
{
};

TEST_P(AesCryptFailureTest, LogsTheReasonAndGivesAnEmptyArray)
{
    const AesFailureCase &row = GetParam();
    LogCapture log;
    AesCrypt crypt;
    const QByteArray data = patternBytes(row.dataSize);
    const QByteArray key = patternBytes(row.keySize);

    const QByteArray result = row.encrypt ? crypt.encrypt(data, key) : crypt.decrypt(data, key);

    EXPECT_TRUE(result.isEmpty());
    // Comparing the whole list also fails on a second entry, so a refusal must be logged exactly
    // once.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QString::fromLatin1(row.expectedLog)});
    // The object stays usable after a refused call.
    const QByteArray goodKey = AesCrypt::generateKey();
    // patternBytes is called twice with the same size, so the comparison relies on it giving the
    // same bytes each time.
    EXPECT_EQ(crypt.decrypt(crypt.encrypt(patternBytes(5), goodKey), goodKey), patternBytes(5));
}

// The sizes sit at the limits: 15 bytes is one short of a vector and 33 is one over a key. Empty
// data is refused for encryption too. The last row breaks both rules at once and thereby fixes the
// order of the checks: the key's message wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, AesCryptFailureTest,
    testing::Values(AesFailureCase{"EncryptEmptyData", true, 0, 32, "Insufficient input data"},
                    AesFailureCase{"DecryptShorterThanVector", false, 15, 32, "Insufficient input data"},
                    AesFailureCase{"DecryptEmptyData", false, 0, 32, "Insufficient input data"},
                    AesFailureCase{"EncryptWith16ByteKey", true, 100, 16, "Invalid crypt key size."},
                    AesFailureCase{"DecryptWith33ByteKey", false, 100, 33, "Invalid crypt key size."},
                    AesFailureCase{"KeyCheckedBeforeData", true, 0, 0, "Invalid crypt key size."}),
    rowName<AesFailureCase>);

struct AesInteropCase
{
    const char *name;
    int size;
    // Given for the direction where openssl encrypts; empty means random. All-ones makes the 128-bit
    // counter wrap inside the message.
    QByteArray iv;
};

class AesCryptOpenSslInteropTest : public testing::TestWithParam<AesInteropCase>
{
};

// The openssl tool takes the vector as an argument and the ciphertext as input, so our output is
// cut after its first 16 bytes. The row's iv is not used in this direction, since encrypt draws
// its own.
TEST_P(AesCryptOpenSslInteropTest, OurOutputDecryptsWithOpenSsl)
{
    const AesInteropCase &row = GetParam();
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray plain = patternBytes(row.size);
    const QByteArray encrypted = crypt.encrypt(plain, key);
    ASSERT_EQ(encrypted.size(), row.size + kIvSize);

    const OpenSslTool::Result result =
        OpenSslTool::run({"enc", "-d", "-aes-256-ctr", "-K", hex(key), "-iv", hex(encrypted.left(kIvSize))},
                         encrypted.mid(kIvSize));

    ASSERT_TRUE(result.succeeded()) << result.standardError.constData();
    EXPECT_EQ(result.standardOutput, plain);
}

TEST_P(AesCryptOpenSslInteropTest, OpenSslOutputDecryptsWithOurs)
{
    const AesInteropCase &row = GetParam();
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    // generateKey serves as a source of random bytes here; its first 16 of 32 make the vector.
    const QByteArray iv = row.iv.isEmpty() ? AesCrypt::generateKey().left(kIvSize) : row.iv;
    const QByteArray plain = patternBytes(row.size);

    const OpenSslTool::Result result =
        OpenSslTool::run({"enc", "-e", "-aes-256-ctr", "-K", hex(key), "-iv", hex(iv)}, plain);

    ASSERT_TRUE(result.succeeded()) << result.standardError.constData();
    ASSERT_EQ(result.standardOutput.size(), row.size);
    EXPECT_EQ(crypt.decrypt(iv + result.standardOutput, key), plain);
}

// 5001 bytes are 312 whole blocks and 9 bytes more. In the last row 100 bytes take 7 counter
// values: the first block uses the all-ones counter, the second wraps to zero, and the carry must
// run through all 16 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AesCryptOpenSslInteropTest,
    testing::Values(AesInteropCase{"OneByte", 1, {}}, AesInteropCase{"OneBlock", 16, {}},
                    AesInteropCase{"Datagram", 1200, {}}, AesInteropCase{"UnalignedManyBlocks", 5001, {}},
                    AesInteropCase{"CounterWrapsAround", 100, QByteArray(kIvSize, char(0xff))}),
    rowName<AesInteropCase>);

namespace {

struct AesStepCase
{
    bool encrypt;
    int keyIndex;
    int size;
};

} // namespace

// One object keeps its key schedule between calls: every change of key or direction must still cipher as a
// fresh context does. openssl is the reference for each step.
TEST(AesCryptTest, KeyAndDirectionChangesOnOneObjectMatchOpenSsl)
{
    // The order covers the transitions: steps 0 to 1 change only the direction, 2 to 3 only the
    // key while encrypting, 3 to 4 both at once, and 4 to 5 only the key while decrypting.
    static constexpr AesStepCase steps[] = {
        {true, 0, 1200}, {false, 0, 200}, {true, 0, 37}, {true, 1, 1200}, {false, 0, 5001},
        {false, 1, 16},  {true, 1, 1},    {false, 1, 100}, {true, 0, 200},
    };
    const QByteArray keys[] = {AesCrypt::generateKey(), AesCrypt::generateKey()};
    AesCrypt crypt;
    for (size_t index = 0; index < std::size(steps); ++index) {
        const AesStepCase &step = steps[index];
        SCOPED_TRACE(testing::Message() << "step " << index);
        const QByteArray &key = keys[step.keyIndex];
        // Adding the index varies the length further: step 5 ciphers 16 + 5 = 21 bytes, so it does
        // not end on a block boundary.
        const QByteArray plain = patternBytes(step.size + int(index));
        if (step.encrypt) {
            const QByteArray encrypted = crypt.encrypt(plain, key);
            ASSERT_EQ(encrypted.size(), plain.size() + kIvSize);
            const OpenSslTool::Result result = OpenSslTool::run(
                {"enc", "-d", "-aes-256-ctr", "-K", hex(key), "-iv", hex(encrypted.left(kIvSize))},
                encrypted.mid(kIvSize));
            ASSERT_TRUE(result.succeeded()) << result.standardError.constData();
            EXPECT_EQ(result.standardOutput, plain);
        } else {
            const QByteArray iv = AesCrypt::generateKey().left(kIvSize);
            const OpenSslTool::Result result =
                OpenSslTool::run({"enc", "-e", "-aes-256-ctr", "-K", hex(key), "-iv", hex(iv)}, plain);
            ASSERT_TRUE(result.succeeded()) << result.standardError.constData();
            EXPECT_EQ(crypt.decrypt(iv + result.standardOutput, key), plain);
        }
    }
}

TEST(AesCryptTest, CipheringIntoABufferReusesItButNeverWritesIntoACopyHeldElsewhere)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    QByteArray out;
    ASSERT_TRUE(crypt.encryptInto(patternBytes(1200), key, &out));
    // This copy shares its storage with out, so the next encryption must allocate anew rather than
    // overwrite what first still shows.
    const QByteArray first = out;
    const char *const firstStorage = first.constData();

    ASSERT_TRUE(crypt.encryptInto(patternBytes(300), key, &out));
    EXPECT_NE(out.constData(), firstStorage) << "the copy still holds the first result";
    EXPECT_EQ(crypt.decrypt(first, key), patternBytes(1200));
    EXPECT_EQ(out.size(), 300 + kIvSize);

    // Nothing else shares out now, and it has room for at least 316 bytes. The later result needs
    // 200 + 16 = 216, so it fits and the address must stay the same.
    const char *const ownStorage = out.constData();
    QByteArray plain;
    ASSERT_TRUE(crypt.decryptInto(out, key, &plain));
    EXPECT_EQ(plain, patternBytes(300));
    ASSERT_TRUE(crypt.encryptInto(patternBytes(200), key, &out));
    EXPECT_EQ(out.constData(), ownStorage) << "an unshared buffer large enough is reused";
    EXPECT_EQ(crypt.decrypt(out, key), patternBytes(200));

    LogCapture log;
    // Five bytes are fewer than a vector. out still holds the 216 bytes of the last result, so
    // finding it empty shows that a refused call clears old content.
    EXPECT_FALSE(crypt.decryptInto(QByteArrayView("short"), key, &out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Insufficient input data")});
}
