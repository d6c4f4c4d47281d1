/*
 * Tests how a self-signed certificate is created and how a certificate and its key are loaded from
 * PEM, with the openssl tool as the second opinion. SelfSignedCertificateTest works on one shared
 * created pair, which it writes to files for openssl to read. FromPemTest goes the other way:
 * openssl makes the keys and certificates before the tests of a suite run, and fromPem has to load
 * or refuse them. FromPemCaseTest runs a table of pairs on the same files, and the last tests
 * cover the equality and the debug text of SslCertificate.
 */
#include "SelfSignedSslCertificateCreator.h"

#include "OpenSslTool.h"
#include "RowName.h"
#include "SharedTestCertificate.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// 1095 days of 86400 seconds: 1095 * 86400 = 94608000.
constexpr qint64 kValiditySeconds = 94608000;
// The space needs no quoting, because QProcess hands its arguments to openssl without a shell.
const char kPassphrase[] = "correct horse";

} // namespace

class SelfSignedCertificateTest : public testing::Test
{
protected:
    // Refers to the pair kept by SharedTestCertificate, so only the first test that gets here
    // waits for the key to be made.
    const SslCertificate &m_created = SharedTestCertificate::selfSigned();
    QTemporaryDir m_dir;
};

TEST_F(SelfSignedCertificateTest, OpenSslReadsTheSpecifiedFields)
{
    ASSERT_FALSE(m_created.isNull());
    const QString certificatePath = m_dir.filePath("created.crt");
    ASSERT_TRUE(writeFile(certificatePath, m_created.certificate().toPem()));
    ASSERT_FALSE(certificatePath.isEmpty());

    const OpenSslTool::Result result = OpenSslTool::run({"x509", "-noout", "-text", "-in", certificatePath});

    ASSERT_TRUE(result.succeeded()) << result.standardError.constData();
    const QString text = QString::fromUtf8(result.standardOutput);
    // A certificate stores version 1 as the number 0, which openssl prints as 1 (0x0). Extensions
    // exist only from version 3 on, which is why the last check expects none.
    EXPECT_TRUE(text.contains("Version: 1 (0x0)")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Serial Number: 1 (0x1)")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Signature Algorithm: sha384WithRSAEncryption")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Public Key Algorithm: rsaEncryption")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Public-Key: (4096 bit)")) << qPrintable(text);
    // The pattern wants a line that ends after the label, as the issuer and the subject are to be
    // empty; a plain search for the label would accept a name behind it.
    EXPECT_TRUE(text.contains(QRegularExpression("^\\s*Issuer:\\s*$", QRegularExpression::MultilineOption)))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QRegularExpression("^\\s*Subject:\\s*$", QRegularExpression::MultilineOption)))
        << qPrintable(text);
    EXPECT_FALSE(text.contains("X509v3 extensions")) << qPrintable(text);
}

// A pair begun at 12:00:00.700 may carry 12:00:00 as its start, 700 ms before the recorded time,
// so the lower bound allows 999 ms. The upper bound needs no such room, since dropping the
// fraction only moves a time back.
TEST_F(SelfSignedCertificateTest, ValidFromCreationFor1095Days)
{
    const QDateTime notBefore = m_created.certificate().effectiveDate();
    const QDateTime notAfter = m_created.certificate().expiryDate();
    // X.509 times have whole seconds.
    EXPECT_GE(notBefore, SharedTestCertificate::createdNotBefore().addMSecs(-999));
    EXPECT_LE(notBefore, SharedTestCertificate::createdNotAfter());
    EXPECT_EQ(notBefore.secsTo(notAfter), kValiditySeconds);
}

TEST_F(SelfSignedCertificateTest, KeyIsA4096BitRsaKeyThatBelongsToTheCertificate)
{
    const QSslKey &key = m_created.privateKey();
    EXPECT_EQ(key.algorithm(), QSsl::Rsa);
    EXPECT_EQ(key.type(), QSsl::PrivateKey);
    EXPECT_EQ(key.length(), 4096);

    const QString certificatePath = m_dir.filePath("created.crt");
    const QString keyPath = m_dir.filePath("created.key");
    ASSERT_TRUE(writeFile(certificatePath, m_created.certificate().toPem()));
    ASSERT_TRUE(writeFile(keyPath, key.toPem()));
    // An RSA certificate and its private key share the modulus, so equal output of the two
    // commands shows that they belong together without relying on Qt.
    const OpenSslTool::Result certificateModulus = OpenSslTool::run({"x509", "-noout", "-modulus", "-in", certificatePath});
    const OpenSslTool::Result keyModulus = OpenSslTool::run({"rsa", "-noout", "-modulus", "-in", keyPath});
    ASSERT_TRUE(certificateModulus.succeeded()) << certificateModulus.standardError.constData();
    ASSERT_TRUE(keyModulus.succeeded()) << keyModulus.standardError.constData();
    EXPECT_EQ(certificateModulus.standardOutput, keyModulus.standardOutput);
}

TEST_F(SelfSignedCertificateTest, PemFormsReadBackEqual)
{
    QStringList errors;
    // The key is written unencrypted, hence the empty passphrase.
    const SslCertificate reloaded = SelfSignedSslCertificateCreator::fromPem(
        m_created.certificate().toPem(), m_created.privateKey().toPem(), QByteArray(), &errors);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("; "));
    EXPECT_EQ(reloaded, m_created);
}

// Pairs made by the openssl tool: an RSA key encrypted with AES-256, an unencrypted EC key and a second RSA
// key, each with its own certificate.
class FromPemTest : public testing::Test
{
protected:
    // gtest calls this for FromPemTest and again for the parameterized suite, which inherits it,
    // so a full run makes the files twice. The suites run one after the other, so a single static
    // directory is enough.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString rsaKey = s_dir->filePath("rsa_encrypted.key");
        const QString ecKey = s_dir->filePath("ec.key");
        const QStringList passphrase{"-pass", QString("pass:") + kPassphrase};
        // The order matters, as later commands read files of earlier ones: the encrypted key must
        // exist before its certificate and its plain copy are made, and the EC key before its
        // certificate. rsa_plain.key is the same key as rsa_encrypted.key, so both fit rsa.crt.
        const QList<QStringList> commands{
            QStringList{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-aes256", "-out", rsaKey}
                + passphrase,
            {"req", "-x509", "-new", "-key", rsaKey, "-passin", QString("pass:") + kPassphrase, "-subj", "/CN=rsa",
             "-days", "2", "-out", s_dir->filePath("rsa.crt")},
            {"pkey", "-in", rsaKey, "-passin", QString("pass:") + kPassphrase, "-out", s_dir->filePath("rsa_plain.key")},
            {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", ecKey},
            {"req", "-x509", "-new", "-key", ecKey, "-subj", "/CN=ec", "-days", "2", "-out", s_dir->filePath("ec.crt")},
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", s_dir->filePath("rsa_other.key"), "-subj",
             "/CN=other", "-days", "2", "-out", s_dir->filePath("rsa_other.crt")},
        };
        for (const QStringList &command : commands) {
            const OpenSslTool::Result result = OpenSslTool::run(command);
            // The first failed command ends the set-up, as the ones after it may need its file.
            ASSERT_TRUE(result.succeeded()) << qPrintable(command.join(' ')) << ": " << result.standardError.constData();
        }
    }

    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the directory with the keys in it.
        delete s_dir;
        s_dir = nullptr;
    }

    static QByteArray file(const char *name) { return readFile(s_dir->filePath(name)); }

    // Static because it is filled before the first fixture object of a suite exists.
    static QTemporaryDir *s_dir;
};

QTemporaryDir *FromPemTest::s_dir = nullptr;

struct FromPemCase
{
    const char *name;
    // Null here or in keyFile makes the test pass the word garbage in place of a file's content.
    const char *certificateFile;
    const char *keyFile;
    const char *passphrase;
    // Null for a refused pair: then the errors must hold this text.
    std::optional<QSsl::KeyAlgorithm> algorithm;
    // Null in the rows that must load, where it is not read.
    const char *expectedError;
};

class FromPemCaseTest : public FromPemTest, public testing::WithParamInterface<FromPemCase>
{
};

TEST_P(FromPemCaseTest, LoadsOrRefusesThePair)
{
    const FromPemCase &row = GetParam();
    const QByteArray certificatePem = row.certificateFile ? file(row.certificateFile) : QByteArray("garbage");
    const QByteArray keyPem = row.keyFile ? file(row.keyFile) : QByteArray("garbage");
    // Filled beforehand to show that fromPem clears the list, on success as well as on refusal.
    QStringList errors{"left over from before"};

    const SslCertificate result =
        SelfSignedSslCertificateCreator::fromPem(certificatePem, keyPem, QByteArray(row.passphrase), &errors);

    EXPECT_FALSE(errors.contains("left over from before"));
    if (row.algorithm) {
        ASSERT_FALSE(result.isNull()) << qPrintable(errors.join("; "));
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("; "));
        EXPECT_EQ(result.certificate(), QSslCertificate(certificatePem, QSsl::Pem));
        EXPECT_EQ(result.privateKey().algorithm(), *row.algorithm);
        EXPECT_EQ(result.privateKey().type(), QSsl::PrivateKey);
        EXPECT_FALSE(result.privateKey().isNull());
    } else {
        EXPECT_TRUE(result.isNull());
        // A refused pair gives the plain null value, with no half of the pair left in it.
        EXPECT_EQ(result, SslCertificate());
        // Looks for the row's text anywhere in the joined errors, so one matching entry is enough,
        // whatever stands around it.
        EXPECT_TRUE(errors.join('\n').contains(row.expectedError)) << qPrintable(errors.join("\n"));
    }
}

// The two mismatch rows join one RSA key with another RSA certificate and with an EC certificate,
// since OpenSSL reports these cases differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromPemCaseTest,
    testing::Values(
        FromPemCase{"PlainRsaKeyWithoutPassphrase", "rsa.crt", "rsa_plain.key", "", QSsl::Rsa, nullptr},
        FromPemCase{"EncryptedRsaKeyWithItsPassphrase", "rsa.crt", "rsa_encrypted.key", kPassphrase, QSsl::Rsa, nullptr},
        FromPemCase{"PlainKeyIgnoresAPassphrase", "rsa.crt", "rsa_plain.key", "unused", QSsl::Rsa, nullptr},
        FromPemCase{"EcKey", "ec.crt", "ec.key", "", QSsl::Ec, nullptr},
        FromPemCase{"EncryptedKeyWithWrongPassphrase", "rsa.crt", "rsa_encrypted.key", "wrong", std::nullopt,
                    "bad decrypt"},
        // An empty passphrase never falls back to a prompt on the terminal.
        FromPemCase{"EncryptedKeyWithoutPassphrase", "rsa.crt", "rsa_encrypted.key", "", std::nullopt, "error"},
        FromPemCase{"KeyOfAnotherRsaCertificate", "rsa_other.crt", "rsa_plain.key", "", std::nullopt,
                    "key values mismatch"},
        FromPemCase{"KeyOfAnotherTypeThanTheCertificate", "ec.crt", "rsa_plain.key", "", std::nullopt,
                    "key type mismatch"},
        FromPemCase{"GarbageKey", "rsa.crt", nullptr, "", std::nullopt, "error"},
        // The key is not read at all: its wrong passphrase leaves no trace in the errors.
        FromPemCase{"GarbageCertificate", nullptr, "rsa_encrypted.key", "wrong", std::nullopt, "no start line"}),
    rowName<FromPemCase>);

// The table only checks that an expected text is there. This test checks that one is absent:
// reading the encrypted key with the wrong passphrase would add bad decrypt.
TEST_F(FromPemTest, GarbageCertificateStopsBeforeTheKeyIsRead)
{
    QStringList errors;
    SelfSignedSslCertificateCreator::fromPem("garbage", file("rsa_encrypted.key"), "wrong", &errors);
    EXPECT_FALSE(errors.join('\n').contains("bad decrypt")) << qPrintable(errors.join("\n"));
}

// Passes null for the list once on success and once on refusal, where an EC certificate meets an
// RSA key; neither way may write through the pointer.
TEST_F(FromPemTest, SucceedsWithoutAnErrorList)
{
    EXPECT_FALSE(SelfSignedSslCertificateCreator::fromPem(file("ec.crt"), file("ec.key"), {}, nullptr).isNull());
    EXPECT_TRUE(SelfSignedSslCertificateCreator::fromPem(file("ec.crt"), file("rsa_plain.key"), {}, nullptr).isNull());
}

TEST_F(FromPemTest, EqualityFollowsNullFlagCertificateAndKey)
{
    // Loaded twice from the same files, so that equality has to come from the content and not from
    // a shared object.
    const SslCertificate first = SelfSignedSslCertificateCreator::fromPem(file("ec.crt"), file("ec.key"), {}, nullptr);
    const SslCertificate second = SelfSignedSslCertificateCreator::fromPem(file("ec.crt"), file("ec.key"), {}, nullptr);
    const SslCertificate other =
        SelfSignedSslCertificateCreator::fromPem(file("rsa.crt"), file("rsa_plain.key"), {}, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(SslCertificate(), SslCertificate());
    EXPECT_NE(SslCertificate(), first);
    // A value made from null parts is still not the null value.
    EXPECT_NE(SslCertificate(QSslCertificate(), QSslKey()), SslCertificate());
    // The same certificate with another key is a different value, so the key takes part in the
    // comparison.
    EXPECT_NE(SslCertificate(first.certificate(), other.privateKey()), first);
}

TEST_F(FromPemTest, DebugTextNamesTheCertificateByDigestAndNoKeyMaterial)
{
    const SslCertificate pair =
        SelfSignedSslCertificateCreator::fromPem(file("rsa.crt"), file("rsa_plain.key"), {}, nullptr);
    const QString digest = QString::fromLatin1(pair.certificate().digest(QCryptographicHash::Sha256).toHex());
    // The whole text is compared, so a field added to it fails here. Of the key only its length in
    // bits may appear, which keeps key material out of logs.
    EXPECT_EQ(pair.toString(), "SslCertificate[QString(m_certificate.digest(QCryptographicHash::Sha256).toHex())="
                                   + digest + ", m_privateKey.length()=2048]");
    EXPECT_EQ(SslCertificate().toString(), "SslCertificate[Null]");
}
