/*
 * Checks which certificate and key pair SslCertificateManager has in use: the one from
 * ServerSslOptions if it is enabled and loads, else the self-signed pair in storage, else a newly
 * created one. The fixture preloads a stored pair and injects a counting creator, so a test can
 * tell reading from creating. Writing the options makes the manager refresh, and fingerprints, the
 * changed signal and log lines show the outcome. The last two tests run a whole server and ask a
 * peer process which certificate it was presented.
 */
#include "ssl/SslCertificateManager.h"

#include "Engine.h"
#include "LogCapture.h"
#include "PeerProcess.h"
#include "RowName.h"
#include "SelfSignedSslCertificateCreator.h"
#include "ServerPropertyEngine.h"
#include "TemporaryEngine.h"
#include "TestCertificatePairs.h"
#include "TorvexServerFixture.h"
#include "TransportTestMessages.h"
#include "server/TorvexServer.h"

#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

using Pair = TestCertificatePairs::Pair;

// These texts must equal the manager's log lines word for word. The option rows also refer to them
// by address, so use the constants there and not a copy of the text.
const char *const kLoadedText = "SSL certificate loaded successfully from ServerSslOptions";
const char *const kCannotLoadText = "Cannot create SSL certificate from ServerSslOptions";
const char *const kCreatingText = "Creating a new self-signed SSL certificate...";
const char *const kReadingText = "Reading the saved self-signed SSL certificate from local storage...";
const char *const kInvalidStoredText = "Invalid self-signed SSL certificate from local storage. Creating new one.";

QByteArray fingerprintOf(const QSslCertificate &certificate)
{
    // Gives upper-case hex pairs with colons, so the bytes 0a ff read "0A:FF" and a SHA-256 digest
    // has 32 pairs. The form has to match TestCertificatePairs::fingerprintOf and the peer
    // process, as the results are compared as plain bytes.
    return certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper();
}

ServerSslOptions optionsOf(bool isEnabled, const QByteArray &certificatePem, const QByteArray &keyPem,
                           const QByteArray &password)
{
    return ServerSslOptions(isEnabled, QString::fromUtf8(certificatePem), QString::fromUtf8(keyPem),
                            QString::fromUtf8(password));
}

// What an administrator writes into the TLS options, in the rows below.
enum class Write { Configured, Other, WrongPassword, KeyOfOtherCertificate, GarbagePem, Disabled };

ServerSslOptions optionsFor(Write write)
{
    const Pair &configured = TestCertificatePairs::configured();
    const Pair &other = TestCertificatePairs::other();
    switch (write) {
    case Write::Configured:
        return optionsOf(true, configured.certificatePem, configured.privateKeyPem, configured.privateKeyPassword);
    case Write::Other:
        return optionsOf(true, other.certificatePem, other.privateKeyPem, {});
    case Write::WrongPassword:
        // Certificate and key belong together here; only the password is wrong, so the load has to
        // fail at decrypting the key.
        return optionsOf(true, configured.certificatePem, configured.privateKeyPem, "not the password");
    case Write::KeyOfOtherCertificate:
        // Both parts are readable by themselves and need no password; only a check that the key
        // fits the certificate can refuse this pair.
        return optionsOf(true, configured.certificatePem, other.privateKeyPem, {});
    case Write::GarbagePem:
        return optionsOf(true, "-----BEGIN CERTIFICATE-----\nnot base64\n", "garbage", {});
    case Write::Disabled:
        // Carries the same good pair as Configured, so the flag alone decides that it is not used.
        return optionsOf(false, configured.certificatePem, configured.privateKeyPem, configured.privateKeyPassword);
    }
    // Reached only by a value outside the enum; the switch has a case for each named one.
    return {};
}

// Which pair the listener serves.
enum class InUse { Preloaded, Configured, Other };

QByteArray certificatePemOf(InUse inUse)
{
    switch (inUse) {
    case InUse::Preloaded:
        return TestCertificatePairs::preloaded().certificatePem;
    case InUse::Configured:
        return TestCertificatePairs::configured().certificatePem;
    case InUse::Other:
        return TestCertificatePairs::other().certificatePem;
    }
    return {};
}

// Stores the two texts without checking them, which lets the tests below also plant a damaged or
// mismatched pair.
void storeSelfSigned(Engine &engine, const QByteArray &certificatePem, const QByteArray &keyPem)
{
    engine.serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(certificatePem, keyPem));
}

// Stands in for the RSA 4096 creation: hands out the other test pair and counts the calls.
struct CountingCreator
{
    SslCertificateManager::SelfSignedCreator creator()
    {
        // The lambda keeps a pointer to this object, so the CountingCreator has to outlive the
        // manager. In the fixture it is a member while the managers are locals of the tests.
        return [this](QStringList *) {
            ++calls;
            // Handing out a pair other than the preloaded one makes a created certificate
            // recognisable by its fingerprint.
            const Pair &other = TestCertificatePairs::other();
            return SelfSignedSslCertificateCreator::fromPem(other.certificatePem, other.privateKeyPem, {}, nullptr);
        };
    }
    int calls = 0;
};

class SslCertificateManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_engine.isValid());
        // Reports missing pairs at this point; otherwise the tests would compare empty
        // certificates with each other and say little about the manager.
        for (const Pair *pair : {&TestCertificatePairs::preloaded(), &TestCertificatePairs::configured(),
                                 &TestCertificatePairs::other()})
            ASSERT_FALSE(pair->certificatePem.isEmpty()) << "the openssl tool made no test pair";
        const Pair &preloaded = TestCertificatePairs::preloaded();
        // Has to be stored before a test constructs its manager, which reads the pair in its
        // constructor. With empty storage it would call the creator instead.
        storeSelfSigned(engine(), preloaded.certificatePem, preloaded.privateKeyPem);
    }

    Engine &engine() { return m_engine.engine(); }
    ServerPropertyEngine &properties() { return *engine().serverPropertyEngine(); }

    TemporaryEngine m_engine;
    CountingCreator m_creator;
};

TEST_F(SslCertificateManagerTest, ChangedIsTheOnlyEntryOfItsOwnMetaObject)
{
    const QMetaObject &metaObject = SslCertificateManager::staticMetaObject;
    // methodCount includes the methods inherited from QObject, and methodOffset is the index of
    // the first own one, so the difference is the number the class adds itself.
    ASSERT_EQ(metaObject.methodCount() - metaObject.methodOffset(), 1);
    EXPECT_EQ(metaObject.method(metaObject.methodOffset()).methodSignature(), QByteArray("changed()"));
}

TEST_F(SslCertificateManagerTest, StoredPairIsReadBackBeforeAnyoneListens)
{
    LogCapture log;
    SslCertificateManager manager(&engine(), m_creator.creator(), nullptr);

    // Checked straight after construction, with no signal connected and no event loop run: the
    // constructor alone has to provide the pair.
    EXPECT_EQ(fingerprintOf(manager.certificate()),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::preloaded().certificatePem));
    EXPECT_FALSE(manager.privateKey().isNull());
    EXPECT_EQ(m_creator.calls, 0);
    // Compares all the debug lines, so an additional attempt to load or create a pair would show
    // up here.
    EXPECT_EQ(log.texts(QtDebugMsg),
              QStringList({kReadingText, "The saved self-signed SSL certificate successfully read from local storage."}));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

TEST_F(SslCertificateManagerTest, OptionsEnabledBeforeConstructionGiveTheConfiguredPairAtOnce)
{
    // Written before the manager exists, so the constructor has to look at the options by itself
    // and cannot rely on a change event.
    properties().setServerSslOptions(optionsFor(Write::Configured));
    LogCapture log;
    SslCertificateManager manager(&engine(), m_creator.creator(), nullptr);

    EXPECT_EQ(fingerprintOf(manager.certificate()),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::configured().certificatePem));
    // A single line means that the stored self-signed pair was not even read while the configured
    // one loads.
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList({kLoadedText}));
    EXPECT_EQ(m_creator.calls, 0);
}

struct OptionsRow
{
    const char *name;
    // One write, or two in turn.
    Write firstWrite;
    // Empty for rows with one write. With two, the log is judged for the second alone, but
    // changedCount covers both.
    std::optional<Write> secondWrite;
    InUse inUse;
    int changedCount;
    // The line the last write leaves, or null for none of the two.
    const char *lastLine;
    // Has no effect in rows whose lastLine is null.
    QtMsgType lastLineType;
};

class SslOptionsTableTest : public SslCertificateManagerTest, public testing::WithParamInterface<OptionsRow>
{
};

TEST_P(SslOptionsTableTest, OptionsWritesDecideThePairInUse)
{
    const OptionsRow &row = GetParam();
    SslCertificateManager manager(&engine(), m_creator.creator(), nullptr);
    // Attached after construction, so the first load is not counted and changedCount starts from
    // the preloaded pair.
    QSignalSpy changed(&manager, &SslCertificateManager::changed);

    LogCapture log;
    properties().setServerSslOptions(optionsFor(row.firstWrite));
    if (row.secondWrite) {
        // Drops the lines of the first write, so that "SameOptionsAgain" can show that the second
        // write neither loads nor refuses anything.
        log.clear();
        properties().setServerSslOptions(optionsFor(*row.secondWrite));
    }

    EXPECT_EQ(fingerprintOf(manager.certificate()), TestCertificatePairs::fingerprintOf(certificatePemOf(row.inUse)));
    EXPECT_EQ(changed.count(), row.changedCount);
    const bool loaded = log.contains(QtDebugMsg, kLoadedText);
    const bool refused = log.contains(QtCriticalMsg, kCannotLoadText);
    // Compares addresses, not characters, which works because the rows name the same constants.
    // With a null lastLine both comparisons are false, so neither line may have been logged.
    EXPECT_EQ(loaded, row.lastLine == kLoadedText);
    EXPECT_EQ(refused, row.lastLine == kCannotLoadText);
    if (row.lastLine)
        EXPECT_TRUE(log.contains(row.lastLineType, row.lastLine));
    // The stored self-signed pair is read, never made anew.
    EXPECT_EQ(m_creator.calls, 0);
    // Looks through the messages of all levels, because an error text about a key that cannot be
    // loaded could easily quote the key or its password.
    for (const QString &text : log.texts())
        EXPECT_FALSE(text.contains("PRIVATE KEY") || text.contains("k3y pass")) << text.toStdString();
}

// changedCount counts changes of the pair in use, not writes. A refused first write falls back to
// the preloaded pair already in use and gives 0, while Configured then Disabled goes from
// preloaded to configured and back, which gives 2. A refused second write does not keep the
// earlier configured pair but returns to the preloaded one.
INSTANTIATE_TEST_SUITE_P(
    Writes, SslOptionsTableTest,
    testing::Values(
        OptionsRow{"ValidPairWithKeyPassword", Write::Configured, std::nullopt, InUse::Configured, 1, kLoadedText, QtDebugMsg},
        OptionsRow{"WrongPassword", Write::WrongPassword, std::nullopt, InUse::Preloaded, 0, kCannotLoadText, QtCriticalMsg},
        OptionsRow{"KeyOfAnotherCertificate", Write::KeyOfOtherCertificate, std::nullopt, InUse::Preloaded, 0, kCannotLoadText,
                   QtCriticalMsg},
        OptionsRow{"GarbagePem", Write::GarbagePem, std::nullopt, InUse::Preloaded, 0, kCannotLoadText, QtCriticalMsg},
        OptionsRow{"Disabled", Write::Disabled, std::nullopt, InUse::Preloaded, 0, nullptr, QtDebugMsg},
        OptionsRow{"SameOptionsAgain", Write::Configured, Write::Configured, InUse::Configured, 1, nullptr,
                   QtDebugMsg},
        OptionsRow{"ConfiguredThenAnotherValidPair", Write::Configured, Write::Other, InUse::Other, 2, kLoadedText,
                   QtDebugMsg},
        OptionsRow{"ConfiguredThenDisabled", Write::Configured, Write::Disabled, InUse::Preloaded, 2, nullptr,
                   QtDebugMsg},
        OptionsRow{"ConfiguredThenWrongPassword", Write::Configured, Write::WrongPassword, InUse::Preloaded, 2,
                   kCannotLoadText, QtCriticalMsg},
        OptionsRow{"KeyOfAnotherCertificateThenValid", Write::KeyOfOtherCertificate, Write::Configured,
                   InUse::Configured, 1, kLoadedText, QtDebugMsg}),
    rowName<OptionsRow>);

TEST_F(SslCertificateManagerTest, WritingTheSelfSignedPropertyRefreshesNothing)
{
    SslCertificateManager manager(&engine(), m_creator.creator(), nullptr);
    QSignalSpy changed(&manager, &SslCertificateManager::changed);
    LogCapture log;

    const Pair &other = TestCertificatePairs::other();
    // Only a write of the server TLS options refreshes the manager. That matters because the
    // manager stores a newly created pair in this very property.
    storeSelfSigned(engine(), other.certificatePem, other.privateKeyPem);

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(fingerprintOf(manager.certificate()),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::preloaded().certificatePem));
    // Shows that the storage was not read again, beyond the result being the same.
    EXPECT_FALSE(log.contains(QtDebugMsg, kReadingText));
}

struct DamagedRow
{
    const char *name;
    // Half a PEM text cannot be parsed at all, while the key of another certificate parses and
    // fails only when the two are matched.
    bool truncated; // else a key of another certificate
};

class DamagedStoredPairTest : public SslCertificateManagerTest, public testing::WithParamInterface<DamagedRow>
{
};

TEST_P(DamagedStoredPairTest, IsReplacedAtTheNextRefreshAndTheNewPairIsStored)
{
    // Constructed while the stored pair is still good, so the damage done below can only be found
    // at the next refresh.
    SslCertificateManager manager(&engine(), m_creator.creator(), nullptr);
    QSignalSpy changed(&manager, &SslCertificateManager::changed);
    const Pair &preloaded = TestCertificatePairs::preloaded();
    if (GetParam().truncated)
        storeSelfSigned(engine(), preloaded.certificatePem.left(preloaded.certificatePem.size() / 2),
                        preloaded.privateKeyPem);
    else
        storeSelfSigned(engine(), preloaded.certificatePem, TestCertificatePairs::other().privateKeyPem);

    LogCapture log;
    // Disabled options send the refresh on to the stored pair, which is where the damage is met.
    properties().setServerSslOptions(optionsFor(Write::Disabled));

    EXPECT_TRUE(log.contains(QtCriticalMsg, kInvalidStoredText));
    EXPECT_TRUE(log.contains(QtDebugMsg, kCreatingText));
    EXPECT_TRUE(log.contains(QtDebugMsg, "A new self-signed SSL certificate created successfully."));
    EXPECT_EQ(m_creator.calls, 1);
    // The pair in use goes from preloaded to the newly created one, which is a single change.
    EXPECT_EQ(changed.count(), 1);
    const QByteArray otherFingerprint = TestCertificatePairs::fingerprintOf(TestCertificatePairs::other().certificatePem);
    EXPECT_EQ(fingerprintOf(manager.certificate()), otherFingerprint);
    // Read back from the property engine, to show that the new pair has replaced the damaged one
    // in storage and is not just held in memory.
    const SelfSignedSslCertificateOptions stored = properties().selfSignedSslCertificateOptions();
    EXPECT_EQ(TestCertificatePairs::fingerprintOf(stored.caCertificateInPem()), otherFingerprint);
    // The fingerprint covers the certificate only; loading both parts together shows that the
    // stored key belongs to it.
    EXPECT_FALSE(SelfSignedSslCertificateCreator::fromPem(stored.caCertificateInPem(), stored.privateKeyInPem(), {},
                                                          nullptr)
                     .isNull());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoredPairTest,
                         testing::Values(DamagedRow{"TruncatedPem", true}, DamagedRow{"KeyOfAnotherCertificate", false}),
                         rowName<DamagedRow>);

TEST(SslCertificateManagerDeathTest, FailedCreationEndsTheProcessWithStatusOne)
{
    // In this style the child process runs the test binary again from the start instead of
    // continuing after a fork, which matters if other threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, and the parent checks its exit status and error
    // output. This engine has no preloaded pair, so the constructor goes straight to the failing
    // creator.
    EXPECT_EXIT(
        {
            TemporaryEngine temporaryEngine;
            SslCertificateManager manager(&temporaryEngine.engine(),
                                          [](QStringList *errors) {
                                              // Two errors are reported, so that the expected
                                              // output also shows how they are joined: "first
                                              // error; second error".
                                              errors->append(QStringLiteral("first error"));
                                              errors->append(QStringLiteral("second error"));
                                              return SslCertificate();
                                          },
                                          nullptr);
        },
        testing::ExitedWithCode(1),
        "Cannot create self-signed SSL certificate\\. Errors: first error; second error");
}

// The real creation, once: an RSA 4096 pair is made for an empty database and read back by the next start.
TEST(SslCertificateManagerStartTest, EmptyStorageCreatesOnePairThatTheNextStartPresentsAgain)
{
    TorvexServerFixture::Options options;
    // Leaves the storage empty, so that the server has to make its own pair.
    options.preloadSelfSignedCertificate = false;
    // Held in an optional so that the capture can be ended before restartLog begins, while the
    // fixture lives on.
    std::optional<LogCapture> log(std::in_place);
    TorvexServerFixture fixture(options);
    ASSERT_TRUE(fixture.isValid());
    // Counts the line instead of only finding it, because a second creation during the start would
    // be a failure as well.
    EXPECT_EQ(log->texts(QtDebugMsg).count(kCreatingText), 1);
    EXPECT_EQ(log->count(QtCriticalMsg), 0);
    log.reset();

    const SelfSignedSslCertificateOptions stored =
        fixture.engine().serverPropertyEngine()->selfSignedSslCertificateOptions();
    ASSERT_FALSE(stored.isNull());
    const SslCertificate &inUse = fixture.server().sslCertificateManager()->sslCertificate();
    // Tells the real creator from the test pair handed out by CountingCreator in the tests above.
    EXPECT_EQ(inUse.privateKey().length(), 4096);
    const QByteArray fingerprint = fingerprintOf(inUse.certificate());
    EXPECT_EQ(TestCertificatePairs::fingerprintOf(stored.caCertificateInPem()), fingerprint);
    // Asks the running listener over the network, so that manager, storage and listener are shown
    // to agree on one certificate.
    EXPECT_EQ(PeerProcess::presentedFingerprint(fixture.port()), fingerprint);
    // Lets the open transaction commit, so that the pair is in the database file before the file
    // is examined and the server stopped.
    TemporaryEngine::finishTurn();
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(fixture.databaseFilePath()).constData(), &status), 0);
    // The mask keeps just the permission bits. 0600 means that only the owner may read and write
    // the file, which holds the private key.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    fixture.stop();
    LogCapture restartLog;
    // The same options again, so still no pair is preloaded and the certificate can only come from
    // what the first start stored.
    fixture.start(options);
    EXPECT_FALSE(restartLog.contains(QtDebugMsg, kCreatingText));
    EXPECT_TRUE(restartLog.contains(QtDebugMsg, kReadingText));
    // A changed fingerprint would make each restart look like a different server to clients that
    // remember it.
    EXPECT_EQ(fingerprintOf(fixture.server().sslCertificateManager()->certificate()), fingerprint);
    EXPECT_EQ(PeerProcess::presentedFingerprint(fixture.port()), fingerprint);
}

TEST(SslCertificateManagerListenerTest, OptionsChangeSwitchesThePresentedPairOnTheSamePortAndSparesClients)
{
    TorvexServerFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const quint16 port = fixture.port();
    // Connected before the options change; the first ping shows that this connection works while
    // the preloaded pair is served.
    std::unique_ptr<TlsFrameClient> earlyClient = fixture.connectClient();
    ASSERT_TRUE(earlyClient);
    earlyClient->sendFrame(transport_test_messages::pingRequest(1));
    ASSERT_EQ(earlyClient->nextFrame(), transport_test_messages::pingRequest(1));
    EXPECT_EQ(PeerProcess::presentedFingerprint(port),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::preloaded().certificatePem));

    // Attached to the running server, so only the change made on the next line is counted.
    QSignalSpy changed(fixture.server().sslCertificateManager(), &SslCertificateManager::changed);
    fixture.engine().serverPropertyEngine()->setServerSslOptions(optionsFor(Write::Configured));

    EXPECT_EQ(changed.count(), 1);
    // The new pair has to be served on the port that clients already know, not on a newly opened
    // one.
    EXPECT_EQ(fixture.port(), port);
    EXPECT_EQ(PeerProcess::presentedFingerprint(port),
              TestCertificatePairs::fingerprintOf(TestCertificatePairs::configured().certificatePem));
    // The early connection was set up with the old certificate and has to go on answering; a new
    // certificate concerns new handshakes only.
    earlyClient->sendFrame(transport_test_messages::pingRequest(2));
    EXPECT_EQ(earlyClient->nextFrame(), transport_test_messages::pingRequest(2));
}

} // namespace
