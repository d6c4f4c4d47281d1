/*
 * Checks CaCertificateLoader against bundle files on disk, raw bytes, the bundle built into the
 * application and the bundle of the Linux system. Certificates are compared by common name where
 * the expected list is written in the tests, and as sets of whole certificates where it comes from
 * the machine. The loader's log lines are part of what is expected. The last test changes the
 * default TLS configuration of the process, so it has a fixture that restores it.
 */
#include "CaCertificateLoader.h"

#include "LogCapture.h"
#include "impl/Resources.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QSet>
#include <QSslConfiguration>

#include <gtest/gtest.h>

namespace {

// The tests that read this path take it from the machine they run on, so they fail where it is
// missing or empty.
const QString kSystemBundle = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");

QString dataFile(const char *name)
{
    return QDir(QStringLiteral(TEST_DATA_DIR)).filePath(QString::fromLatin1(name));
}

QStringList commonNames(const QList<QSslCertificate> &certificates)
{
    QStringList names;
    for (const QSslCertificate &certificate : certificates)
        names.append(certificate.subjectInfo(QSslCertificate::CommonName).join(','));
    return names;
}

// A QSet drops equal certificates, so a list of three entries with one of them repeated counts 2.
qsizetype uniqueCount(const QList<QSslCertificate> &certificates)
{
    return QSet<QSslCertificate>(certificates.begin(), certificates.end()).size();
}

// Expected log texts carry the path in double quotes, the form QDebug gives a streamed QString.
QString quotedPath(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

struct BundleFileCase
{
    const char *name;
    const char *file;
    QStringList expectedNames;
    QtMsgType logType;
    // The text up to the quoted path. The test appends that path directly, so the prefix has to
    // end with the space before it.
    const char *logPrefix;
};

class CaBundleFileTest : public testing::TestWithParam<BundleFileCase>
{
};

// Compares the whole list of names, so a repeated certificate and a changed order both fail the
// row.
TEST_P(CaBundleFileTest, ReadsEachCertificateOnceInOrder)
{
    const BundleFileCase &row = GetParam();
    const QString path = dataFile(row.file);
    // The capture has to exist before the loader runs, since the line checked below is logged
    // during that call.
    LogCapture log;

    const QList<QSslCertificate> certificates = CaCertificateLoader::createCaCertificatesFromBundleFile(path);

    EXPECT_EQ(commonNames(certificates), row.expectedNames);
    EXPECT_TRUE(log.contains(row.logType, QString::fromLatin1(row.logPrefix) + quotedPath(path)))
        << qPrintable(log.texts().join('\n'));
}

// The two failing rows both give an empty list and differ in the log level: critical for a file
// that was read but holds no certificate, a warning for one that cannot be read. The texts are
// matched literally, so a new wording in the loader has to be repeated here.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaBundleFileTest,
    testing::Values(
        BundleFileCase{"PemBundleWithARepeatedCertificate", "bundle_with_repeat.pem",
                       {"Test CA one", "Test CA two", "Test CA three"}, QtDebugMsg,
                       "3 ca-certificates created from bundle bundle file: "},
        BundleFileCase{"SingleDerCertificate", "ca_two.der", {"Test CA two"}, QtDebugMsg,
                       "1 ca-certificates created from bundle bundle file: "},
        BundleFileCase{"NeitherPemNorDer", "not_a_bundle.txt", {}, QtCriticalMsg,
                       "No ca-certificates created from bundle file: "},
        BundleFileCase{"MissingFile", "no_such_bundle.pem", {}, QtWarningMsg, "Cannot read file: "}),
    rowName<BundleFileCase>);

TEST(CaCertificateLoaderTest, BundleBytesMayHoldPemOrDer)
{
    QFile der(dataFile("ca_two.der"));
    ASSERT_TRUE(der.open(QIODevice::ReadOnly));
    // The DER bytes go in without a file name or a format, so the loader can tell them only by
    // their content.
    EXPECT_EQ(commonNames(CaCertificateLoader::createCaCertificatesFromBundle(der.readAll())), QStringList{"Test CA two"});
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundle(QByteArray()).isEmpty());
}

TEST(CaCertificateLoaderTest, ApplicationBundleIsTheDistributionBundleBuiltIn)
{
    LogCapture log;
    const QList<QSslCertificate> certificates = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    // Read with Qt's own reader, so the comparison does not rest on the code under test.
    const QList<QSslCertificate> distribution = QSslCertificate::fromPath(kSystemBundle, QSsl::Pem);

    // Two empty lists would pass the comparisons below as equal.
    ASSERT_FALSE(certificates.isEmpty());
    const QResource resource(QString::fromLatin1(qtaux_network_impl::Resources::kCaCertificatesBundlePath));
    // An uncompressed resource can be read in place through QResource::data(); a compressed one
    // would have to be unpacked first.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    // The sets below hide a certificate that the loader returns twice, so the sizes are compared
    // as well.
    EXPECT_EQ(certificates.size(), uniqueCount(distribution));
    EXPECT_EQ(QSet<QSslCertificate>(certificates.begin(), certificates.end()),
              QSet<QSslCertificate>(distribution.begin(), distribution.end()));
    EXPECT_TRUE(log.contains(QtDebugMsg,
                             QString::number(certificates.size()) + QStringLiteral(" created from bundle in app resources.")))
        << qPrintable(log.texts().join('\n'));
}

TEST(CaCertificateLoaderTest, UnreadableResourceLeavesTheBundleEmpty)
{
    const QString path = QStringLiteral(":/qtaux_network_impl/no_such_bundle.crt");
    // Opened before the object is made, so the message is caught whether it comes from the
    // constructor or from the getter.
    LogCapture log;
    const qtaux_network_impl::Resources resources(path);
    EXPECT_TRUE(resources.caCertificatesBundle().isEmpty());
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Cannot read file: ") + quotedPath(path)
                                                + QStringLiteral(" , SSL connections may not work properly.")))
        << qPrintable(log.texts().join('\n'));
}

TEST(CaCertificateLoaderTest, SystemBundleFileIsReadOnLinux)
{
    const QList<QSslCertificate> expected = CaCertificateLoader::createCaCertificatesFromBundleFile(kSystemBundle);
    // Both sides come from the loader, so the test shows only which file is chosen. This check
    // keeps two failed reads from passing as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(CaCertificateLoader::createCaCertificatesFromSystemBundleFiles(), expected);
}

// Changes the process's default TLS configuration; puts the old one back afterwards.
class LoadExtraCaCertificatesTest : public testing::Test
{
protected:
    // gtest runs this after a failed ASSERT too, so later tests start from the old configuration
    // in that case as well.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(m_saved); }

    static qsizetype defaultCaCount() { return QSslConfiguration::defaultConfiguration().caCertificates().size(); }

    // Taken while the fixture is built, before the test body can change the default.
    const QSslConfiguration m_saved = QSslConfiguration::defaultConfiguration();
};

TEST_F(LoadExtraCaCertificatesTest, MergesBothBundlesIntoTheDefaultConfigurationOnce)
{
    const QList<QSslCertificate> before = m_saved.caCertificates();
    const QList<QSslCertificate> application = CaCertificateLoader::createCaCertificatesFromApplicationBundle();
    const QList<QSslCertificate> system = CaCertificateLoader::createCaCertificatesFromSystemBundleFiles();
    // With 3 certificates in the configuration and the same 3 in each bundle, expectedCount is 3
    // and expectedDuplicates is 3 + 3 + 3 - 3 = 6.
    const qsizetype expectedCount = uniqueCount(before + application + system);
    const qsizetype expectedDuplicates = before.size() + application.size() + system.size() - expectedCount;
    ASSERT_GT(expectedDuplicates, 0) << "the system bundle repeats the built-in one";
    // Opened after the expected lists are loaded, so the messages of those calls are not in it.
    LogCapture log;

    CaCertificateLoader::loadExtraCaCertificates();

    const QList<QSslCertificate> after = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_EQ(after.size(), expectedCount);
    // The merge may only append: what was configured before keeps its place and order.
    EXPECT_EQ(after.mid(0, before.size()), before);
    EXPECT_TRUE(QSet<QSslCertificate>(after.begin(), after.end())
                    .contains(QSet<QSslCertificate>(application.begin(), application.end())));
    EXPECT_TRUE(log.contains(QtDebugMsg,
                             QString::number(expectedDuplicates) + QStringLiteral(" duplicated ca-certificates ignored.")))
        << qPrintable(log.texts().join('\n'));
    EXPECT_TRUE(log.contains(QtDebugMsg, QString::number(expectedCount)
                                             + QStringLiteral(" ca-certificates are currently in the default SSL configuration.")))
        << qPrintable(log.texts().join('\n'));

    // A second call finds everything present already.
    log.clear();
    CaCertificateLoader::loadExtraCaCertificates();
    EXPECT_EQ(defaultCaCount(), expectedCount);
    // Now both bundles count as duplicates in full, including what the first call added.
    EXPECT_TRUE(log.contains(QtDebugMsg, QString::number(application.size() + system.size())
                                             + QStringLiteral(" duplicated ca-certificates ignored.")))
        << qPrintable(log.texts().join('\n'));
}
