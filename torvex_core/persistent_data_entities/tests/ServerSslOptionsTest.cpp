#include "settings/ServerSslOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Certificate = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
const QString PrivateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----\nKEYBODY42\n-----END PRIVATE KEY-----\n");
const QString KeyPassword = QStringLiteral("Pa55word");

ServerSslOptions sample()
{
    return ServerSslOptions(true, Certificate, PrivateKey, KeyPassword);
}

struct SslReadCase
{
    const char *rowName;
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
        SslReadCase{"FullRecordRoundTrips", [] { return sample().toByteArray(); }, false, sample().toByteArray(), {}},
        SslReadCase{"NullRecordBecomesEmptyNonNull", [] { return ServerSslOptions().toByteArray(); }, false,
                    ServerSslOptions().toByteArray(), {}},
        SslReadCase{"EmptyBytesAreNullWithOneEntry", [] { return QByteArray(); }, true,
                    ServerSslOptions().toByteArray(), {QStringLiteral("Cannot read bool by index 0")}},
        SslReadCase{"MissingPasswordMakesTheRecordNull",
                    [] {
                        ArgList args;
                        ArgList::fromByteArray(sample().toByteArray(), &args);
                        args.removeLast();
                        return args.toByteArray();
                    },
                    true, ServerSslOptions().toByteArray(), {QStringLiteral("Cannot read QString by index 3")}}),
    [](const testing::TestParamInfo<SslReadCase> &info) { return info.param.rowName; });

TEST(ServerSslOptionsTest, NullAndDefaults)
{
    EXPECT_TRUE(ServerSslOptions().isNull());
    EXPECT_EQ(ServerSslOptions().toString(), QStringLiteral("ServerSslOptions[Null]"));
    EXPECT_FALSE(ServerSslOptions::defaults().isNull());
    EXPECT_FALSE(ServerSslOptions::defaults().isUseCaCertificateForSsl());
}

TEST(ServerSslOptionsTest, TextShowsTheCertificateButOnlyTheLengthsOfKeyAndPassword)
{
    const QString text = sample().toString();
    EXPECT_FALSE(text.contains(QStringLiteral("KEYBODY42")));
    EXPECT_FALSE(text.contains(KeyPassword));
    EXPECT_TRUE(text.contains(QStringLiteral("m_caCertificateInPem=") + Certificate));
    EXPECT_TRUE(text.contains(QStringLiteral("m_caCertificatePrivateKey.length()=%1").arg(PrivateKey.length())));
    EXPECT_TRUE(text.contains(QStringLiteral("m_privateKeyPassword.length()=8")));
}

TEST(ServerSslOptionsTest, ClientCopyEmptiesKeyAndPassword)
{
    const ServerSslOptions copy = sample().withoutSecrets();
    EXPECT_TRUE(copy.caCertificatePrivateKey().isEmpty());
    EXPECT_TRUE(copy.privateKeyPassword().isEmpty());
    EXPECT_EQ(copy.caCertificateInPem(), Certificate);
    EXPECT_TRUE(copy.isUseCaCertificateForSsl());
}

} // namespace
