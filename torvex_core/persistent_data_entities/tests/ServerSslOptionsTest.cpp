#include "settings/ServerSslOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kServerCertificatePem = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
const QString kServerPrivateKeyPem = QStringLiteral("-----BEGIN PRIVATE KEY-----\nKEYBODY42\n-----END PRIVATE KEY-----\n");
const QString KeyPassword = QStringLiteral("Pa55word");

ServerSslOptions sampleSslOptions()
{
    return ServerSslOptions(true, kServerCertificatePem, kServerPrivateKeyPem, KeyPassword);
}

struct SslReadCase
{
    const char *name;
    std::function<QByteArray()> input;
    bool isNull;
    QByteArray rewritten;
    QStringList criticalTexts;
};

class ServerSslOptionsReadTest : public testing::TestWithParam<SslReadCase>
{
};

TEST_P(ServerSslOptionsReadTest, ReadsTheRecordOrTheNullRecord)
{
    LogCapture log;
    const ServerSslOptions options = ServerSslOptions::fromByteArray(GetParam().input());
    EXPECT_EQ(options.isNull(), GetParam().isNull);
    EXPECT_EQ(options.toByteArray(), GetParam().rewritten);
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerSslOptionsReadTest,
    testing::Values(
        SslReadCase{"FullRecordRoundTrips", [] { return sampleSslOptions().toByteArray(); }, false, sampleSslOptions().toByteArray(), {}},
        SslReadCase{"NullRecordBecomesEmptyNonNull", [] { return ServerSslOptions().toByteArray(); }, false,
                    ServerSslOptions().toByteArray(), {}},
        SslReadCase{"EmptyBytesAreNullWithOneEntry", [] { return QByteArray(); }, true,
                    ServerSslOptions().toByteArray(), {QStringLiteral("Cannot read bool by index 0")}},
        SslReadCase{"MissingPasswordMakesTheRecordNull",
                    [] {
                        ArgList args;
                        ArgList::fromByteArray(sampleSslOptions().toByteArray(), &args);
                        args.removeLast();
                        return args.toByteArray();
                    },
                    true, ServerSslOptions().toByteArray(), {QStringLiteral("Cannot read QString by index 3")}}),
    rowName<SslReadCase>);

TEST(ServerSslOptionsTest, NullAndDefaults)
{
    EXPECT_TRUE(ServerSslOptions().isNull());
    EXPECT_EQ(ServerSslOptions().toString(), QStringLiteral("ServerSslOptions[Null]"));
    EXPECT_FALSE(ServerSslOptions::defaults().isNull());
    EXPECT_FALSE(ServerSslOptions::defaults().isUseCaCertificateForSsl());
}

TEST(ServerSslOptionsTest, TextShowsTheCertificateButOnlyTheLengthsOfKeyAndPassword)
{
    const QString text = sampleSslOptions().toString();
    EXPECT_FALSE(text.contains(QStringLiteral("KEYBODY42")));
    EXPECT_FALSE(text.contains(KeyPassword));
    EXPECT_TRUE(text.contains(QStringLiteral("m_caCertificateInPem=") + kServerCertificatePem));
    EXPECT_TRUE(text.contains(QStringLiteral("m_caCertificatePrivateKey.length()=%1").arg(kServerPrivateKeyPem.length())));
    EXPECT_TRUE(text.contains(QStringLiteral("m_privateKeyPassword.length()=8")));
}

TEST(ServerSslOptionsTest, ClientCopyEmptiesKeyAndPassword)
{
    const ServerSslOptions copy = sampleSslOptions().withoutSecrets();
    EXPECT_TRUE(copy.caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(copy.privateKeyPassword().isEmpty());
    EXPECT_EQ(copy.caCertificateInPem(), kServerCertificatePem);
    EXPECT_TRUE(copy.isUseCaCertificateForSsl());
}

} // namespace
