/*
 * Drives the requests that a client may send before it logs in over a real connection into the
 * server, and compares the answers with what the engine, the code pool and a mail server hold
 * afterwards. The fixture's helpers turn a call into a request frame, wait for its answer and
 * reduce that to an error number or a flag. Tests that need overlapping requests, or time to pass
 * before the answer, write frames themselves and read the answers later. Time comes from a test
 * clock, so timeouts and lifetimes are reached by moving it. The mail limiter's tables are also
 * tested directly, without a server.
 */
#include "Engine.h"
#include "HeldPasswordPool.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "PythonPeer.h"
#include "RequestProcessingFixture.h"
#include "ServerTestClock.h"
#include "ServerPropertyEngine.h"
#include "SmtpTestScripts.h"
#include "TestCertificates.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "WaitUntil.h"
#include "impl/handlers/registration/EmailAddressVerificationDataPool.h"
#include "impl/handlers/registration/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/handlers/registration/VerificationCodeMailLimiter.h"
#include "messages/registration/CheckEmailAddressVerificationCodeRequest.h"
#include "messages/registration/CheckEmailAddressVerificationCodeResponse.h"
#include "messages/registration/IsUserNameAvailableRequest.h"
#include "messages/registration/IsUserNameAvailableResponse.h"
#include "messages/registration/SendEmailAddressVerificationCodeRequest.h"
#include "messages/registration/SendEmailAddressVerificationCodeResponse.h"
#include "messages/registration/UserSelfRegistrationRequest.h"
#include "messages/registration/UserSelfRegistrationRequirementsRequest.h"
#include "messages/registration/UserSelfRegistrationRequirementsResponse.h"
#include "messages/registration/UserSelfRegistrationResponse.h"
#include "server/TorvexServer.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

using namespace client_server_protocol;
using network_message_processor_impl::EmailAddressVerificationDataPool;
using network_message_processor_impl::SendEmailAddressVerificationCodeRequestHandler;
using network_message_processor_impl::VerificationCodeMailLimiter;

namespace {

// Handed both to the mail server script and to the stored SMTP options, so the two sides of the
// login agree as long as both read these constants.
constexpr const char *kCodeMailUser = "mail-user-9b2";
constexpr const char *kCodeMailPassword = "mail-Pa55-9b2";

// A client before login, against the real processor and engine; mail goes to an aiosmtpd server when started.
class RegistrationRequestHandlersTest : public testing::Test
{
protected:
    // The cost parameters are set by a static call and outlive the fixture object, so the
    // destructor puts default ones back for tests that run later in the same process.
    RegistrationRequestHandlersTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    ~RegistrationRequestHandlersTest() override { PasswordVerifier::setCostParameters({}); }

    // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests may use
    // m_client.peer without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.isValid());
        m_client = m_fixture.connect();
        ASSERT_TRUE(m_client.peer);
    }

    ServerPropertyEngine &properties() { return *m_fixture.engine().serverPropertyEngine(); }
    // Found through the server object, which gives the tests the entries that the handlers work
    // on: they can plant a code without any mail, or read the one that was mailed.
    EmailAddressVerificationDataPool &pool() { return *EmailAddressVerificationDataPool::instance(&m_fixture.server()); }

    void setOptions(bool enabled, bool verification)
    {
        properties().setUserSelfRegistrationOptions(UserSelfRegistrationOptions(enabled, verification));
    }

    // Starts the script and, on success, points the server's SMTP options at it. A test that wants
    // other options has to store them after this call, since it overwrites them.
    bool startMailServer(const char *mode = "starttls")
    {
        const TestCertificates &certificates = TestCertificates::instance();
        // The && chain keeps the script from being started when the certificates or the mail
        // directory could not be made; the caller then just sees false.
        const bool started = certificates.isValid() && m_mails.isValid()
                             && m_mailServer.start(SmtpTestScripts::aiosmtpdServerPath(),
                                                   {QString::fromLatin1(mode), certificates.trustedCertificatePath(),
                                                    certificates.trustedKeyPath(), QString::fromLatin1(kCodeMailUser),
                                                    QString::fromLatin1(kCodeMailPassword), m_mails.path()});
        // The port is asked for only after a successful start, and SMTPS is switched on in the
        // options exactly when the script runs in that mode.
        if (started)
            storeSmtpOptions(m_mailServer.port(), QString(), QByteArray(mode) == "smtps");
        return started;
    }

    // Replaces the whole set of SMTP options; host, login and sender address stay the same, and
    // only port, sender name and SMTPS vary between tests.
    void storeSmtpOptions(quint16 port, const QString &senderName, bool useSmtps = false)
    {
        properties().setSmtpServerOptions(SmtpServerOptions(QStringLiteral("127.0.0.1"), port,
                                                            QString::fromLatin1(kCodeMailUser),
                                                            QString::fromLatin1(kCodeMailPassword),
                                                            QStringLiteral("server@example.org"), senderName, useSmtps,
                                                            false));
    }

    // A null client stands for the fixture's own connection. The call blocks until the answer is
    // there, so a test that must move the clock before the answer cannot use it.
    std::unique_ptr<NetworkMessage> ask(const NetworkMessage &request, ProcessingClient *client = nullptr)
    {
        return m_fixture.answerTo(*(client ? client : &m_client)->peer, request);
    }

    // The outcome and error text of a code request; (-1, "") when no answer came.
    std::pair<int, QString> sendCode(const QString &userName, const QString &emailAddress,
                                     ProcessingClient *client = nullptr)
    {
        // The id is raised while the request is built, so m_requestId still holds this request's
        // id when the answer is compared with it below.
        const auto response = responseAs<SendEmailAddressVerificationCodeResponse>(
            ask(SendEmailAddressVerificationCodeRequest(++m_requestId, userName, emailAddress), client));
        if (!response)
            return {-1, QString()};
        // A non-fatal check, because GoogleTest's fatal assertions can only be used in functions
        // that return void.
        EXPECT_EQ(response->requestId(), m_requestId);
        return {response->sendEmailAddressVerificationCodeError().value(), response->errorString()};
    }

    // A missing answer gives false just like a rejected code, so only a true result shows that an
    // answer came.
    bool checkCode(const QString &userName, const QString &emailAddress, const QString &code)
    {
        const auto response = responseAs<CheckEmailAddressVerificationCodeResponse>(
            ask(CheckEmailAddressVerificationCodeRequest(++m_requestId, userName, emailAddress, code)));
        return response && response->isVerificationCodeValid();
    }

    // Gives the error number of the answer, 0 for success, or -1 when none came, which matches
    // none of the outcomes the tests expect.
    int registerUser(const QString &userName, const QString &password, const QString &emailAddress,
                     const QString &code)
    {
        const auto response = responseAs<UserSelfRegistrationResponse>(
            ask(UserSelfRegistrationRequest(++m_requestId, userName, password, emailAddress, code)));
        return response ? response->userSelfRegistrationError().value() : -1;
    }

    // Waits until at least the expected number of mails is reported, then returns all of them, so
    // a caller that compares the size also notices a surplus mail. On a timeout the expectation
    // fails with the script's error output, and the mails found so far are still returned.
    QList<QJsonObject> deliveredMails(int expected)
    {
        // Only reports with a "mail" key count; the script's other reports are passed over.
        const auto isMail = [](const QJsonObject &report) { return report.contains(QStringLiteral("mail")); };
        const bool delivered = waitUntil([&] {
            const QList<QJsonObject> reports = m_mailServer.reports();
            return std::count_if(reports.cbegin(), reports.cend(), isMail) >= expected;
        }, 15000);
        EXPECT_TRUE(delivered) << m_mailServer.standardError().toStdString();
        QList<QJsonObject> mails;
        for (const QJsonObject &report : m_mailServer.reports()) {
            if (isMail(report))
                mails.append(SmtpTestScripts::parseMail(report.value(QStringLiteral("mail")).toString()));
        }
        return mails;
    }

    // Counts what is reported at this moment without waiting, unlike deliveredMails(), which makes
    // it fit for expecting that no mail came. Each contains() result adds 0 or 1.
    int mailCount()
    {
        int count = 0;
        for (const QJsonObject &report : m_mailServer.reports())
            count += report.contains(QStringLiteral("mail"));
        return count;
    }

    // Reads the users anew from the engine on each call, so the difference of two calls shows what
    // was stored between them.
    qint64 userCount() { return m_fixture.engine().userEngine()->selectAllUsers().size(); }

    RequestProcessingFixture m_fixture;
    // Declared after m_fixture and therefore destroyed before it, so the connection goes while the
    // server side still exists.
    ProcessingClient m_client;
    QTemporaryDir m_mails;
    // Declared after m_mails, so this object is destroyed before the directory whose path the
    // script was given.
    PythonPeer m_mailServer;
    qint32 m_requestId = 0;
};

TEST_F(RegistrationRequestHandlersTest, RequirementsAreTheStoredFlags)
{
    // The two mixed pairs matter most: if the flags were swapped on the way, (false, true) would
    // come back as (true, false) and both expectations would fail, while equal flags would hide
    // it.
    for (const auto &[enabled, verification] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        setOptions(enabled, verification);
        const auto response =
            responseAs<UserSelfRegistrationRequirementsResponse>(ask(UserSelfRegistrationRequirementsRequest(5)));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->requestId(), 5);
        EXPECT_EQ(response->isUserSelfRegistrationEnabled(), enabled);
        EXPECT_EQ(response->isEmailVerificationRequired(), verification);
    }
}

TEST_F(RegistrationRequestHandlersTest, UserNameAvailabilityFollowsTheRulesWhateverTheOptions)
{
    m_fixture.addUser(QStringLiteral("taken"));
    // The rows cover a free and a taken name, an empty one, one with a blank inside, and both
    // sides of the length limit: 128 characters pass, 129 do not.
    const std::pair<QString, bool> rows[] = {
        {QStringLiteral("free"), true},        {QStringLiteral("taken"), false},
        {QString(), false},                    {QStringLiteral("a b"), false},
        {QString(128, QLatin1Char('n')), true}, {QString(129, QLatin1Char('n')), false},
    };
    // Availability has to be answered alike with self-registration off and on, so the same rows
    // run under both settings.
    for (const bool enabled : {false, true}) {
        setOptions(enabled, false);
        for (const auto &[name, available] : rows) {
            const auto response = responseAs<IsUserNameAvailableResponse>(ask(IsUserNameAvailableRequest(3, name)));
            ASSERT_TRUE(response);
            EXPECT_EQ(response->isUserNameAvailable(), available) << name.toStdString();
        }
    }
}

// Every combination of options, name, password and code: the first failing step answers, in the order of the
// steps, and only a success stores a user.
TEST_F(RegistrationRequestHandlersTest, RegistrationAnswersTheFirstFailingStepForEveryCombination)
{
    m_fixture.addUser(QStringLiteral("taken"));
    enum Options { Off, WithoutVerification, WithVerification };
    enum Name { Free, Taken, Blank, TooLong };
    enum Password { Valid, Empty, TooLongPassword };
    enum Code { Right, UpperCase, OtherAddress, Old };
    // Numbers the 3 * 4 * 3 * 4 = 144 combinations from 1 and makes names and addresses unique, so
    // a user stored by one row cannot make the name of a later row taken.
    int row = 0;
    for (const Options options : {Off, WithoutVerification, WithVerification}) {
        setOptions(options != Off, options == WithVerification);
        for (const Name name : {Free, Taken, Blank, TooLong}) {
            for (const Password password : {Valid, Empty, TooLongPassword}) {
                for (const Code code : {Right, UpperCase, OtherAddress, Old}) {
                    ++row;
                    SCOPED_TRACE(QStringLiteral("options %1, name %2, password %3, code %4")
                                     .arg(options)
                                     .arg(name)
                                     .arg(password)
                                     .arg(code)
                                     .toStdString());
                    // Only the free and the blank names carry the row number. The taken name has
                    // to be the stored one, and the name of 129 characters fails by its length
                    // alone.
                    const QString userName = name == Free      ? QStringLiteral("new-%1").arg(row)
                                             : name == Taken   ? QStringLiteral("taken")
                                             : name == Blank   ? QStringLiteral("new %1").arg(row)
                                                               : QString(129, QLatin1Char('n'));
                    const QString address = QStringLiteral("u%1@example.org").arg(row);
                    // An old code is made in the past rather than by moving time on, which the connection would
                    // take for silence.
                    const qint64 now = m_fixture.clock().offset();
                    // One millisecond more than the lifetime, because an entry exactly
                    // LifetimeMillis old is still accepted.
                    if (code == Old)
                        m_fixture.clock().setTime(now - EmailAddressVerificationDataPool::LifetimeMillis - 1);
                    // The code is put straight into the pool, so no mail server is needed. This
                    // happens even when verification is off, to show that a code is then ignored.
                    const QString stored = pool().add(userName, address).verificationCode;
                    // Put back before the request is sent, so the server handles it at the present
                    // time and only the pool entry is old.
                    m_fixture.clock().setTime(now);
                    const QString sentCode = code == UpperCase ? stored.toUpper() : stored;
                    const QString sentAddress =
                        code == OtherAddress ? QStringLiteral("other%1@example.org").arg(row) : address;
                    const QString sentPassword = password == Valid   ? QStringLiteral("Secret-1")
                                                 : password == Empty ? QString()
                                                                     : QString(129, QLatin1Char('p'));
                    // The chain mirrors the order of the handler's steps, so the first match wins.
                    // Row 97 (verification on, free name, valid password, right code) gives 0 and
                    // row 98, with the upper-case code, gives 4. Row 52 has an old code too but
                    // gives 0, as verification is off there.
                    const int expected = options == Off                                ? 1
                                         : name != Free                                ? 2
                                         : password != Valid                           ? 3
                                         : options == WithVerification && code != Right ? 4
                                                                                       : 0;
                    // Taken anew in each row, because the rows that succeed leave their users in
                    // place.
                    const qint64 usersBefore = userCount();

                    EXPECT_EQ(registerUser(userName, sentPassword, sentAddress, sentCode), expected);

                    const User user = m_fixture.engine().userEngine()->findUserByUserName(userName);
                    EXPECT_EQ(userCount(), usersBefore + (expected == 0 ? 1 : 0));
                    if (expected != 0)
                        continue;
                    // A user who registers without help is active at once but never an
                    // administrator.
                    EXPECT_EQ(user.status(), UserStatus::Active);
                    EXPECT_FALSE(user.isAdmin());
                    EXPECT_TRUE(PasswordVerifier::isVerifier(user.passwordHash()));
                    EXPECT_TRUE(PasswordVerifier::check(sentPassword, user.passwordHash()));
                    // The address is stored only when it was verified. Without verification the
                    // sent one is dropped: row 51 sends an address and its user still ends up with
                    // none.
                    EXPECT_EQ(user.properties().emailAddress(),
                              options == WithVerification ? address : QString());
                    // Exact equality works because the test clock does not move between the
                    // registration and this line.
                    EXPECT_EQ(user.createdUtcMillis(), m_fixture.clock().utcNow());
                    // The verified code stays; the name is now taken.
                    if (options == WithVerification)
                        EXPECT_TRUE(checkCode(userName, address, stored));
                    // The same request again fails at the name, although its code and password
                    // would still pass: the name check comes first.
                    EXPECT_EQ(registerUser(userName, sentPassword, sentAddress, sentCode), 2);
                }
            }
        }
    }
}

// The second request passes the name check before the first one's verifier is ready; the check on return stops it.
TEST_F(RegistrationRequestHandlersTest, TwoRegistrationsOfOneNameAtOnceCreateOneUser)
{
    setOptions(true, false);
    // A second connection is needed, since a single one would have its second registration refused
    // while the first verifier is being made.
    ProcessingClient other = m_fixture.connect();
    ASSERT_TRUE(other.peer);
    const QList<TlsFrameClient *> peers{m_client.peer.get(), other.peer.get()};
    // Both frames go out before any answer is read, so the two registrations overlap. Id 31
    // belongs to peer 0 and id 32 to peer 1.
    for (qint32 requestId : {31, 32}) {
        peers.at(requestId - 31)->sendFrame(UserSelfRegistrationRequest(requestId, QStringLiteral("twin"),
                                                                       QStringLiteral("Secret-1"), QString(), QString())
                                                .toByteArray(false));
    }
    QList<int> outcomes;
    for (TlsFrameClient *const peer : peers) {
        const auto response = responseAs<UserSelfRegistrationResponse>(RequestProcessingFixture::nextResponse(*peer));
        ASSERT_TRUE(response);
        outcomes.append(response->userSelfRegistrationError().value());
    }
    // Either connection may win, so the outcomes are sorted before the comparison: one 0 for the
    // user created and one 2 for the name taken.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (QList<int>{0, 2}));
    EXPECT_EQ(userCount(), 1);
}

// A connection makes one verifier at a time: the registrations it sends meanwhile are refused without work.
TEST_F(RegistrationRequestHandlersTest, PipelinedRegistrationsOfAConnectionMakeOneVerifierAtATime)
{
    setOptions(true, false);
    const qint64 usersBefore = userCount();
    // The counter is static and may already include jobs of earlier tests, so only its growth is
    // compared.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    // The first verifier waits for the pool while the others arrive.
    HeldPasswordPool held;
    // Twenty requests go out without waiting: 41 occupies the connection, and 42 to 60 arrive
    // while its verifier is held.
    for (qint32 requestId = 41; requestId <= 60; ++requestId) {
        m_client.peer->sendFrame(UserSelfRegistrationRequest(requestId, QStringLiteral("user%1").arg(requestId),
                                                             QStringLiteral("Secret-1"), QString(), QString())
                                     .toByteArray(false));
    }
    // The 19 refusals come in sending order and ahead of the answer to 41, which shows that they
    // did not wait for the held pool.
    for (qint32 requestId = 42; requestId <= 60; ++requestId) {
        const auto refused =
            responseAs<UserSelfRegistrationResponse>(RequestProcessingFixture::nextResponse(*m_client.peer));
        ASSERT_TRUE(refused) << requestId;
        EXPECT_EQ(refused->requestId(), requestId);
        EXPECT_EQ(refused->userSelfRegistrationError().value(), UserSelfRegistrationError::UnspecifiedError);
    }
    // Only after the refusals are read: released earlier, request 41 could finish before the
    // others arrive, and some of those would then be accepted.
    held.release();
    const auto first = responseAs<UserSelfRegistrationResponse>(RequestProcessingFixture::nextResponse(*m_client.peer));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->requestId(), 41);
    EXPECT_EQ(first->userSelfRegistrationError().value(), UserSelfRegistrationError::NoError);
    EXPECT_EQ(userCount() - usersBefore, 1);
    // One job for twenty requests: the refused ones were turned away before any password work
    // began.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 1);
}

TEST_F(RegistrationRequestHandlersTest, TheMailedCodeIsThePoolsAndRegistersTheAddress)
{
    ASSERT_TRUE(startMailServer()) << m_mailServer.standardError().toStdString();
    setOptions(true, true);

    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("newbie@example.org")),
              std::make_pair(0, QString()));

    const QList<QJsonObject> mails = deliveredMails(1);
    ASSERT_EQ(mails.size(), 1);
    // Read from the pool rather than parsed from the mail, so the comparison with the mail body
    // shows that the mailed code is the stored one.
    const QString code = pool().find(QStringLiteral("newbie")).verificationCode;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(mails[0].value(QStringLiteral("subject")).toString(), QStringLiteral("Email Address Verification Code"));
    EXPECT_EQ(mails[0].value(QStringLiteral("body")).toString().trimmed(), "Your verification code is: " + code);
    EXPECT_EQ(SmtpTestScripts::firstName(mails[0], "from"), QStringLiteral("Torvex Server"));
    EXPECT_EQ(SmtpTestScripts::firstName(mails[0], "to"), QStringLiteral("newbie"));
    // Checking does not use the code up: after one good and two failed checks it still registers
    // the user below. Case and address both have to match.
    EXPECT_TRUE(checkCode(QStringLiteral("newbie"), QStringLiteral("newbie@example.org"), code));
    EXPECT_FALSE(checkCode(QStringLiteral("newbie"), QStringLiteral("newbie@example.org"), code.toUpper()));
    EXPECT_FALSE(checkCode(QStringLiteral("newbie"), QStringLiteral("other@example.org"), code));

    EXPECT_EQ(registerUser(QStringLiteral("newbie"), QStringLiteral("Secret-1"), QStringLiteral("newbie@example.org"),
                           code),
              0);
    EXPECT_EQ(m_fixture.engine().userEngine()->findUserByUserName(QStringLiteral("newbie")).properties().emailAddress(),
              QStringLiteral("newbie@example.org"));
}

TEST_F(RegistrationRequestHandlersTest, SmtpsCarriesTheCodeWithTheStoredSenderName)
{
    ASSERT_TRUE(startMailServer("smtps")) << m_mailServer.standardError().toStdString();
    // Overwrites the options that startMailServer() stored, to add a sender name. SMTPS has to be
    // passed again, as the parameter defaults to false.
    storeSmtpOptions(m_mailServer.port(), QStringLiteral("Front Desk"), true);
    setOptions(true, true);

    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("newbie@example.org")),
              std::make_pair(0, QString()));
    const QList<QJsonObject> mails = deliveredMails(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(SmtpTestScripts::firstName(mails[0], "from"), QStringLiteral("Front Desk"));
}

TEST_F(RegistrationRequestHandlersTest, CodeRequestsAreCheckedInOrderAndARefusalMailsAndPoolsNothing)
{
    ASSERT_TRUE(startMailServer()) << m_mailServer.standardError().toStdString();
    const qint64 owner = m_fixture.addUser(QStringLiteral("taken"));
    const User stored = m_fixture.engine().userEngine()->findUserByUserId(owner);
    // The user is rebuilt from its stored values with only the address changed, so that one
    // account owns both the taken name and the used address.
    UserProperties withAddress = stored.properties();
    withAddress.setEmailAddress(QStringLiteral("used@example.org"));
    m_fixture.engine().userEngine()->updateUser(User(owner, stored.userName(), stored.passwordHash(), stored.status(),
                                                     false, withAddress, stored.createdUtcMillis(),
                                                     stored.lastModifiedUtcMillis()));
    const auto refusal = [](int error) { return std::make_pair(error, QString()); };
    const std::pair<int, QString> unsendable{6, QStringLiteral("SmtpClient::send failed")};

    // Each request fails at the step under test and, where possible, at later ones too, which
    // fixes their order. A taken name with a used address gives 2 while verification is off, 3
    // once it is on, and 4 only when the name is free.
    setOptions(false, true);
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("n@example.org")), refusal(1));
    setOptions(true, false);
    EXPECT_EQ(sendCode(QStringLiteral("taken"), QStringLiteral("used@example.org")), refusal(2));
    setOptions(true, true);
    EXPECT_EQ(sendCode(QStringLiteral("taken"), QStringLiteral("used@example.org")), refusal(3));
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("used@example.org")), refusal(4));
    // A line break in the address would end the SMTP command and start another, so such an address
    // has to be refused before anything is sent.
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("n@example.org\r\nRCPT TO: <x@example.org>")),
              unsendable);
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("n\u00f6@example.org")), unsendable);
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QString()), unsendable);
    // Comes last because it removes the mail server from the options, which the requests above
    // needed to get as far as the address itself.
    properties().setSmtpServerOptions(SmtpServerOptions::defaults());
    EXPECT_EQ(sendCode(QStringLiteral("newbie"), QStringLiteral("n@example.org")), refusal(5));

    EXPECT_EQ(pool().size(), 0);
    EXPECT_EQ(userCount(), 1);
    // The ping's answer being first shows that no further answer to the refused requests is
    // waiting ahead of it.
    EXPECT_TRUE(m_fixture.answersPingFirst(*m_client.peer));
    EXPECT_EQ(mailCount(), 0);
}

TEST_F(RegistrationRequestHandlersTest, ASilentMailServerTimesOutAfterFifteenSecondsAndTheCodeStays)
{
    // Listens but never reads or writes, so the mail client can connect and then waits for a
    // greeting that does not come.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    storeSmtpOptions(silent.serverPort(), QString());
    setOptions(true, true);

    // Sent as a bare frame, because sendCode() would block for the answer while this thread still
    // has to move the clock.
    m_client.peer->sendFrame(
        SendEmailAddressVerificationCodeRequest(21, QStringLiteral("newbie"), QStringLiteral("n@example.org"))
            .toByteArray(false));
    // The clock may move only once the mail attempt is under way; moved earlier, the time would
    // pass before the timeout had started to run.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }, 20000));
    // A green timer fires within half its 50 ms tick of its due time.
    m_fixture.clock().tickAt(m_fixture.clock().offset() + SendEmailAddressVerificationCodeRequestHandler::TimeoutMillis
                             - 30);
    // 30 ms early lies outside the 25 ms by which the timer may be ahead, so it must not have
    // fired yet and the ping is answered first.
    EXPECT_TRUE(m_fixture.answersPingFirst(*m_client.peer));
    // Adds the missing 30 ms, which brings the clock exactly to the due time.
    m_fixture.clock().tickAt(m_fixture.clock().offset() + 30);

    const auto response =
        responseAs<SendEmailAddressVerificationCodeResponse>(RequestProcessingFixture::nextResponse(*m_client.peer));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 21);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError().value(), 7);
    // The entry outlives the failed mail, so a code that reaches the user after the timeout can
    // still be used.
    EXPECT_EQ(pool().find(QStringLiteral("newbie")).emailAddress, QStringLiteral("n@example.org"));
}

TEST_F(RegistrationRequestHandlersTest, CodeMailsAreRationedPerAddressPerClientAndInFlight)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    storeSmtpOptions(silent.serverPort(), QString());
    setOptions(true, true);
    const std::pair<int, QString> tooMany{8, QStringLiteral("Too many verification code requests")};
    const auto address = [](int index) { return QStringLiteral("a%1@example.org").arg(index); };
    // Sends without reading the answer, so several mails can wait at once; timeOut() collects the
    // answers later.
    const auto post = [&](int index) {
        m_client.peer->sendFrame(
            SendEmailAddressVerificationCodeRequest(100 + index, QStringLiteral("u%1").arg(index), address(index))
                .toByteArray(false));
    };
    // Ends the mails waiting for the silent server: each answers TimedOut.
    const auto timeOut = [&](int count) {
        // The ping's answer follows the start of every request sent before it.
        ASSERT_TRUE(m_fixture.answersPingFirst(*m_client.peer));
        // One jump ends all waiting mails together, so the caller has to pass how many there are
        // for each answer to be read.
        m_fixture.clock().tickAt(m_fixture.clock().offset()
                                 + SendEmailAddressVerificationCodeRequestHandler::TimeoutMillis);
        for (int index = 0; index < count; ++index) {
            const auto answer =
                responseAs<SendEmailAddressVerificationCodeResponse>(RequestProcessingFixture::nextResponse(*m_client.peer));
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->sendEmailAddressVerificationCodeError().value(), 7);
        }
    };

    // Four mails fill the flight; the fifth is refused at once and pools nothing.
    for (int index = 0; index < VerificationCodeMailLimiter::MaxMailsInFlight; ++index)
        post(index);
    // The answer comes while the four mails still wait, so it is the first one to read on the
    // connection.
    EXPECT_EQ(sendCode(QStringLiteral("u4"), address(4)), tooMany);
    timeOut(VerificationCodeMailLimiter::MaxMailsInFlight);
    EXPECT_EQ(pool().size(), 4);
    EXPECT_TRUE(pool().find(QStringLiteral("u4")).isNull);

    // The same address within its minute; then the client's fifth mail in ten minutes goes and its sixth does not.
    EXPECT_EQ(sendCode(QStringLiteral("u0"), address(0)), tooMany);
    // Mails 0 to 3 were the client's first four, so this is the fifth. The refused requests for
    // addresses 4 and 0 did not count, or this one would be refused as well.
    post(5);
    // Only one mail is in flight and the address is new, so it is the client's quota that refuses
    // here.
    EXPECT_EQ(sendCode(QStringLiteral("u6"), address(6)), tooMany);
    timeOut(1);
    EXPECT_TRUE(pool().find(QStringLiteral("u6")).isNull);

    // After a full window the earlier mails no longer count against the client, and the address
    // refused above goes through.
    EXPECT_TRUE(m_fixture.tickQuietly(*m_client.peer, VerificationCodeMailLimiter::PeerWindowMillis));
    post(6);
    timeOut(1);
    EXPECT_EQ(pool().find(QStringLiteral("u6")).emailAddress, address(6));
}

TEST_F(RegistrationRequestHandlersTest, PoolKeepsOneEntryPerNameAndAddressForFiveMinutes)
{
    const QString first = pool().add(QStringLiteral("ann"), QStringLiteral("one@example.org")).verificationCode;
    // A second code for the same name replaces the first, so the older code and address stop
    // working.
    const QString second = pool().add(QStringLiteral("ann"), QStringLiteral("two@example.org")).verificationCode;
    EXPECT_NE(first, second);
    EXPECT_FALSE(checkCode(QStringLiteral("ann"), QStringLiteral("one@example.org"), first));
    EXPECT_TRUE(checkCode(QStringLiteral("ann"), QStringLiteral("two@example.org"), second));
    // The address now belongs to bob, which removes ann's entry: a name and an address each appear
    // at most once in the pool.
    const QString bobs = pool().add(QStringLiteral("bob"), QStringLiteral("two@example.org")).verificationCode;
    EXPECT_TRUE(pool().find(QStringLiteral("ann")).isNull);
    EXPECT_EQ(pool().size(), 1);

    // The purges due by then run and keep the entry; the next is ten seconds away.
    EXPECT_TRUE(m_fixture.tickQuietly(*m_client.peer, EmailAddressVerificationDataPool::LifetimeMillis));
    EXPECT_TRUE(checkCode(QStringLiteral("bob"), QStringLiteral("two@example.org"), bobs));
    // One millisecond past the lifetime the code is refused although the entry is still in the
    // pool: the check goes by age and does not depend on the purge.
    m_fixture.clock().advance(1);
    EXPECT_FALSE(checkCode(QStringLiteral("bob"), QStringLiteral("two@example.org"), bobs));
    EXPECT_EQ(pool().size(), 1);
    // The purge is what takes the expired entry out of memory.
    m_fixture.clock().tickAt(m_fixture.clock().offset() + EmailAddressVerificationDataPool::PurgeIntervalMillis);
    EXPECT_EQ(pool().size(), 0);
    EXPECT_EQ(EmailAddressVerificationDataPool::instance(&m_fixture.server()), &pool());
    EXPECT_EQ(pool().objectName(),
              QStringLiteral("network_message_processor_impl::EmailAddressVerificationDataPool::instance"));
}

// The limiter's tables forget their least recently used entries beyond their bound, so that a flood of addresses
// cannot grow them; what they remember they hold to the minute.
TEST(VerificationCodeMailLimiterTest, TablesAreBoundedAndTimedByTheMonotonicClock)
{
    // Stands still unless moved, so the whole flood below happens within one instant and no entry
    // expires during it.
    ServerTestClock clock;
    QObject owner;
    VerificationCodeMailLimiter *const limiter = VerificationCodeMailLimiter::instance(&owner);
    EXPECT_EQ(VerificationCodeMailLimiter::instance(&owner), limiter);
    // Gives each index an IPv4 address of its own, so the quota per client stays out of the way
    // while addresses are tested.
    const auto peer = [](int index) { return QHostAddress(quint32(0x0a000000 + index)); };
    ASSERT_TRUE(limiter->tryStart(QStringLiteral("first@example.org"), peer(0)));
    // Ends the mail in flight. Each successful tryStart() is paired with a finish() here before
    // the next start, so the limit on mails in flight never decides.
    limiter->finish();
    // Another client asks for the same address and is still refused, so the interval belongs to
    // the address. A refusal starts nothing and needs no finish().
    EXPECT_FALSE(limiter->tryStart(QStringLiteral("first@example.org"), peer(1)));
    // Adds MaxEntries further addresses, one more in total than the table holds, which pushes out
    // the oldest.
    for (int index = 1; index <= VerificationCodeMailLimiter::MaxEntries; ++index) {
        ASSERT_TRUE(limiter->tryStart(QStringLiteral("a%1@example.org").arg(index), peer(index)));
        limiter->finish();
    }
    // Pushed out by the flood: the address may be mailed again, which is no worse than waiting its minute.
    EXPECT_TRUE(limiter->tryStart(QStringLiteral("first@example.org"), peer(1)));
    limiter->finish();
    // A recent address is still remembered after the flood. The literal needs MaxEntries to be at
    // least 10000, otherwise this address was never mailed and would be accepted.
    EXPECT_FALSE(limiter->tryStart(QStringLiteral("a10000@example.org"), peer(2)));
    // Exactly one interval is enough: the limit is no longer in force at its end.
    clock.advance(VerificationCodeMailLimiter::EmailAddressIntervalMillis);
    EXPECT_TRUE(limiter->tryStart(QStringLiteral("a10000@example.org"), peer(2)));
}

} // namespace
