#include "TlsServerContext.h"

#include "LogCapture.h"
#include "OpenSslTool.h"
#include "RowName.h"
#include "SharedTestCertificate.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

namespace {

constexpr char kKeyPassword[] = "key-secret-81";

struct KeyPasswordCase
{
    const char *name;
    bool isEncrypted;
    QByteArray password;
    bool isUsable;
};

class TlsServerContextKeyTest : public testing::TestWithParam<KeyPasswordCase>
{
};

// OpenSSL asks on the terminal for the password of an encrypted key unless it is given one: the context
// always gives it the configured one, and no password refuses the key instead of asking.
TEST_P(TlsServerContextKeyTest, OpensAnEncryptedKeyWithItsPasswordAlone)
{
    const KeyPasswordCase &row = GetParam();
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    QByteArray keyPem = pair.privateKey().toPem();
    if (row.isEncrypted) {
        const OpenSslTool::Result encrypted =
            OpenSslTool::run({"pkey", "-aes-256-cbc", "-passout", QStringLiteral("pass:%1").arg(kKeyPassword)}, keyPem);
        ASSERT_TRUE(encrypted.succeeded()) << encrypted.standardError.constData();
        keyPem = encrypted.standardOutput;
        ASSERT_TRUE(keyPem.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    }
    LogCapture log;

    const TlsServerContext context = TlsServerContext::fromPem(pair.certificate(), keyPem, row.password);

    ASSERT_FALSE(context.isNull());
    EXPECT_EQ(SSL_CTX_get0_privatekey(context.handle()) != nullptr, row.isUsable);
    const QStringList critical = log.texts(QtCriticalMsg);
    if (row.isUsable) {
        EXPECT_TRUE(critical.isEmpty()) << qPrintable(critical.join('\n'));
        return;
    }
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical.first().startsWith("Cannot use the TLS certificate and key: error:")) << qPrintable(critical.first());
    EXPECT_FALSE(critical.first().contains(kKeyPassword));
    EXPECT_FALSE(critical.first().contains("PRIVATE KEY"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TlsServerContextKeyTest,
    testing::Values(KeyPasswordCase{"OpenKey", false, QByteArray(), true},
                    KeyPasswordCase{"OpenKeyIgnoresAPassword", false, kKeyPassword, true},
                    KeyPasswordCase{"EncryptedKeyWithItsPassword", true, kKeyPassword, true},
                    KeyPasswordCase{"EncryptedKeyWithoutPassword", true, QByteArray(), false},
                    KeyPasswordCase{"EncryptedKeyWithAWrongPassword", true, "not-the-password", false}),
    rowName<KeyPasswordCase>);

TEST(TlsServerContextTest, KeyOfAnotherCertificateIsRefused)
{
    const OpenSslTool::Result other = OpenSslTool::run({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"});
    ASSERT_TRUE(other.succeeded()) << other.standardError.constData();
    LogCapture log;

    const TlsServerContext context =
        TlsServerContext::fromPem(SharedTestCertificate::selfSigned().certificate(), other.standardOutput, QByteArray());

    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, "Cannot use the TLS certificate and key: "));
}

} // namespace
