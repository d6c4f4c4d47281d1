/*
 * Holds the compressed form of message payloads to zlib's behaviour and to a size limit. A
 * compressed message is a two-byte mark, a two-byte type, a four-byte big-endian payload size and
 * a zlib stream. Tests built on CompressedPayloadTest exchange that form with python3 as hex text
 * and are skipped when it is absent; the ArgsDataCompressor tests need no Python and start at the
 * size header. A refused payload shows as a null message plus critical lines in LogCapture.
 */
#include "core/NetworkMessage.h"
#include "impl/ArgsDataCompressor.h"
#include "messages/connection/LogoutResponse.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;
using client_server_protocol_impl::ArgsDataCompressor;

namespace {

// Runs a python3 script with hex arguments and returns what it prints, trimmed.
QByteArray runPython(const QString &script, const QStringList &arguments)
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    // waitForFinished also returns false when the process cannot start, so this one condition
    // covers a failed start, a timeout in milliseconds and a script error. The failure is recorded
    // here, and the caller gets an empty array.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    return python.readAllStandardOutput().trimmed();
}

const QByteArray logoutResponseTypeAfterMark = QByteArray::fromHex("007fa000");

class CompressedPayloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is not installed";
    }

    const LogoutResponse response{42, ResponseError::commonError(QString(3000, QLatin1Char('z')) + "end")};
};

TEST_F(CompressedPayloadTest, PayloadCompressedByPythonZlibIsRead)
{
    const QByteArray payload = response.toArgs().toByteArray();
    const QByteArray compressed = QByteArray::fromHex(runPython(
        QStringLiteral("import struct, sys, zlib\n"
                       "p = bytes.fromhex(sys.argv[1])\n"
                       "print((struct.pack('>I', len(p)) + zlib.compress(p)).hex())\n"),
        {QString::fromLatin1(payload.toHex())}));
    // Without this stop, a failed script would leave just the mark and the type to be read, and
    // later failures would hide the cause.
    ASSERT_FALSE(compressed.isEmpty());

    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(logoutResponseTypeAfterMark + compressed));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->toArgs().toByteArray(), payload);
    EXPECT_EQ(read->toString(), response.toString());
}

TEST_F(CompressedPayloadTest, OurCompressedPayloadInflatesInPython)
{
    const QByteArray bytes = response.toByteArray(true);
    ASSERT_TRUE(bytes.startsWith(logoutResponseTypeAfterMark));
    // The script's own assert compares the header with the inflated length; a mismatch ends
    // python3 with an error, which runPython reports.
    const QByteArray inflated = QByteArray::fromHex(runPython(
        QStringLiteral("import struct, sys, zlib\n"
                       "d = bytes.fromhex(sys.argv[1])\n"
                       "n = struct.unpack('>I', d[:4])[0]\n"
                       "p = zlib.decompress(d[4:])\n"
                       "assert len(p) == n, (len(p), n)\n"
                       "print(p.hex())\n"),
        {QString::fromLatin1(bytes.mid(4).toHex())}));
    EXPECT_EQ(inflated, response.toArgs().toByteArray());
}

struct RefusalCase
{
    const char *name;
    const char *pythonPayload; // the compressed bytes, after the mark and the type
    const char *logLine;
};

// WithParamInterface adds just the rows, because the base already derives from testing::Test.
class CompressedPayloadRefusalTest : public CompressedPayloadTest, public testing::WithParamInterface<RefusalCase>
{
};

// Each refused payload reads as empty, which LogoutResponse then refuses as a whole.
TEST_P(CompressedPayloadRefusalTest, IsRefusedWithoutInflatingMoreThanDeclared)
{
    // The parentheses around %1 make .hex() apply to the joined header and stream, not to the last
    // operand alone.
    const QByteArray compressed = QByteArray::fromHex(runPython(
        QStringLiteral("import struct, sys, zlib\nprint((%1).hex())\n").arg(QString::fromLatin1(GetParam().pythonPayload)),
        {}));
    ASSERT_FALSE(compressed.isEmpty());
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(logoutResponseTypeAfterMark + compressed), nullptr);
    const QStringList lines = log.texts(QtCriticalMsg);
    // Indexing below needs this count. The first line gives the reason and the third names the
    // message; the second is not compared.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QString::fromLatin1(GetParam().logLine));
    EXPECT_EQ(lines[2], "Cannot create LogoutResponse from QByteArray");
}

// The limit is inclusive. A declared 8388609 is refused for its size even though the stream really
// holds that much, while 8388608 passes that check and is refused once the 64 << 20 = 67108864
// zero bytes run past it.
INSTANTIATE_TEST_SUITE_P(Bombs, CompressedPayloadRefusalTest,
    testing::Values(
        RefusalCase{"SizeHeaderOfAllOnes", "struct.pack('>I', 0xFFFFFFFF) + zlib.compress(b'x')",
                    "Cannot uncompress args: the declared size 4294967295 exceeds the limit 8388608"},
        RefusalCase{"SizeHeaderJustAboveTheCap", "struct.pack('>I', 8388609) + zlib.compress(b'\\0' * 8388609)",
                    "Cannot uncompress args: the declared size 8388609 exceeds the limit 8388608"},
        RefusalCase{"BombDeclaringLittle", "struct.pack('>I', 100) + zlib.compress(b'\\0' * (64 << 20), 9)",
                    "Cannot uncompress args: the data exceed the declared size 100"},
        RefusalCase{"BombDeclaringTheCap", "struct.pack('>I', 8388608) + zlib.compress(b'\\0' * (64 << 20), 9)",
                    "Cannot uncompress args: the data exceed the declared size 8388608"}),
    rowName<RefusalCase>);

struct InflateCase
{
    const char *name;
    QByteArray compressed;
    QByteArray expected;
};

class ArgsDataInflateTest : public testing::TestWithParam<InflateCase>
{
};

TEST_P(ArgsDataInflateTest, InflatesWhatTheHeaderDeclaresOrLess)
{
    LogCapture log;
    EXPECT_EQ(ArgsDataCompressor::uncompress(GetParam().compressed), GetParam().expected);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

// Swaps the four-byte size that qCompress writes and keeps the stream: for "abc", 00000003 becomes
// 000003e8 when size is 1000. The input must already start with such a header.
QByteArray withSizeHeader(quint32 size, const QByteArray &compressed)
{
    QByteArray header(4, '\0');
    qToBigEndian(size, header.data());
    return header + compressed.mid(4);
}

// The declared size is an upper bound, not an exact length: 1000 declared for three bytes still
// gives "abc". A zero header needs no stream after it, and 8388608 bytes, one less than the
// smallest refused size, are accepted.
INSTANTIATE_TEST_SUITE_P(Payloads, ArgsDataInflateTest,
    testing::Values(InflateCase{"EmptyPayloadIsAZeroHeaderAlone", QByteArray(4, '\0'), QByteArray()},
                    InflateCase{"PayloadAtTheCap", qCompress(QByteArray(8388608, 'c')), QByteArray(8388608, 'c')},
                    InflateCase{"BeyondTheFirstOutputChunk", qCompress(QByteArray(300000, 'd')), QByteArray(300000, 'd')},
                    InflateCase{"HeaderLargerThanTheData", withSizeHeader(1000, qCompress("abc")), "abc"},
                    InflateCase{"BytesAfterTheStreamAreIgnored", qCompress("abc") + "tail", "abc"}),
    rowName<InflateCase>);

TEST(ArgsDataCompressorTest, CompressedFormIsQCompressAtTheDefaultLevel)
{
    const QByteArray payload(1000, 'q');
    EXPECT_EQ(ArgsDataCompressor::compress(payload), qCompress(payload, -1));
    EXPECT_EQ(ArgsDataCompressor::uncompress(ArgsDataCompressor::compress(payload)), payload);
}

} // namespace
