#include "settings/SelfSignedSslCertificateOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kSelfSignedCertificatePem("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
const QByteArray kSelfSignedPrivateKeyPem("-----BEGIN PRIVATE KEY-----\nKEYBODY42\n-----END PRIVATE KEY-----\n");

struct SelfSignedReadCase
{
    const char *name;
    std::function<QByteArray()> input;
    bool isNull;
    QByteArray privateKey;
    QStringList criticalTexts;
};

class SelfSignedSslCertificateOptionsReadTest : public testing::TestWithParam<SelfSignedReadCase>
{
};

TEST_P(SelfSignedSslCertificateOptionsReadTest, ReadsTheRecordOrTheNullRecord)
{
    LogCapture log;
    const SelfSignedSslCertificateOptions options = SelfSignedSslCertificateOptions::fromByteArray(GetParam().input());
    EXPECT_EQ(options.isNull(), GetParam().isNull);
    EXPECT_EQ(options.privateKeyInPem(), GetParam().privateKey);
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelfSignedSslCertificateOptionsReadTest,
    testing::Values(
        SelfSignedReadCase{"FullRecordRoundTrips",
                           [] { return SelfSignedSslCertificateOptions(kSelfSignedCertificatePem, kSelfSignedPrivateKeyPem).toByteArray(); },
                           false, kSelfSignedPrivateKeyPem, {}},
        SelfSignedReadCase{"NullRecordWritesNoBytesAndReadsBackSilently",
                           [] { return SelfSignedSslCertificateOptions().toByteArray(); }, true, QByteArray(), {}},
        SelfSignedReadCase{"KeyAsStringMakesTheRecordNull",
                           [] {
                               ArgList args;
                               args.addByteArray(kSelfSignedCertificatePem);
                               args.addString(QString::fromLatin1(kSelfSignedPrivateKeyPem));
                               return args.toByteArray();
                           },
                           true, QByteArray(), {QStringLiteral("Cannot read QByteArray by index 1")}}),
    rowName<SelfSignedReadCase>);

TEST(SelfSignedSslCertificateOptionsTest, NullRecordWritesZeroBytes)
{
    EXPECT_TRUE(SelfSignedSslCertificateOptions().toByteArray().isEmpty());
    EXPECT_EQ(SelfSignedSslCertificateOptions().toString(), QStringLiteral("SelfSignedSslCertificateOptions[Null]"));
}

TEST(SelfSignedSslCertificateOptionsTest, TextShowsOnlySizes)
{
    const QString text = SelfSignedSslCertificateOptions(kSelfSignedCertificatePem, kSelfSignedPrivateKeyPem).toString();
    EXPECT_EQ(text, QStringLiteral("SelfSignedSslCertificateOptions[m_caCertificateInPem.size()=%1, "
                                   "m_privateKeyInPem.size()=%2]")
                        .arg(kSelfSignedCertificatePem.size())
                        .arg(kSelfSignedPrivateKeyPem.size()));
    EXPECT_FALSE(text.contains(QStringLiteral("KEYBODY42")));
}

TEST(SelfSignedSslCertificateOptionsTest, ClientCopyEmptiesThePrivateKey)
{
    const SelfSignedSslCertificateOptions copy = SelfSignedSslCertificateOptions(kSelfSignedCertificatePem, kSelfSignedPrivateKeyPem).withoutSecrets();
    EXPECT_FALSE(copy.isNull());
    EXPECT_TRUE(copy.privateKeyInPem().isEmpty());
    EXPECT_EQ(copy.caCertificateInPem(), kSelfSignedCertificatePem);
}

} // namespace
