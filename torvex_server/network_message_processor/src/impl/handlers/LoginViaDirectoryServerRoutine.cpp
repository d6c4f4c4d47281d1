/*
 * Checks a login against the directory, then lets the local login open the session. Each stage is
 * started by the outcome of the one before: the administrator's bind, the search for the user, the
 * user's bind, the verifier, then the sync and the handover to LoginViaLocalDatabaseRoutine.
 * m_stage lets the directory callbacks ignore signals of a stage already passed, and m_isOver
 * shuts out whatever arrives after the end or the handover. Until then the deadline or a change of
 * the directory options can end the login too.
 */
#include "impl/handlers/LoginViaDirectoryServerRoutine.h"

#include "Engine.h"
#include "LdapClient.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchParameters.h"
#include "LdapSearchResults.h"
#include "RequestHandler.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "directory/DirectoryServerSession.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"
#include "events/EngineEvent.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "green_timer/GreenTimer.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "settings/DirectoryServerOptions.h"
#include "users/User.h"

#include <QtDebug>

#include <limits>

namespace network_message_processor_impl {

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace {

// The names stand in the order of the Stage values, whose number is the index; a new stage needs
// its name at the same place, or the lookup reads the wrong entry or past the array.
const char *stageName(int stage)
{
    static const char *const names[] = {"the administrator's bind", "the user search", "the user's bind",
                                        "the stored verifier", "the local login"};
    return names[stage];
}

// Main thread only, like the routines.
int s_inFlightCount = 0;
qint64 s_lastCapLogMillis = std::numeric_limits<qint64>::min() / 2;

} // namespace

LoginViaDirectoryServerRoutine::LoginViaDirectoryServerRoutine(
    const LoginRequest &request, TorvexServer *server, LoginViaLocalDatabaseRoutine::SessionAcceptor acceptsSession)
    : m_request(request)
    , m_server(server)
    , m_acceptsSession(std::move(acceptsSession))
    , m_deadline(new GreenTimer(this))
{
    connect(m_server->engine(), &Engine::engineEvent, this,
            RequestHandler::completion(this, &LoginViaDirectoryServerRoutine::onEngineEvent));
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(DeadlineMillis);
    connect(m_deadline, &GreenTimer::timeout, this,
            RequestHandler::completion(this, &LoginViaDirectoryServerRoutine::onDeadline));
    // A routine holds its place until it is destroyed, not just until done: after a handover it
    // counts until the local login has finished, and deletion by the handler gives the place back
    // too.
    ++s_inFlightCount;
}

LoginViaDirectoryServerRoutine::~LoginViaDirectoryServerRoutine()
{
    --s_inFlightCount;
}

int LoginViaDirectoryServerRoutine::inFlightCount()
{
    return s_inFlightCount;
}

void LoginViaDirectoryServerRoutine::logCapReached()
{
    const qint64 nowMillis = ServerClock::monotonicMillis();
    // Refusals within the interval leave the stored time alone, so a steady stream of them cannot
    // put off the next log line.
    if (nowMillis - s_lastCapLogMillis < CapLogIntervalMillis)
        return;
    s_lastCapLogMillis = nowMillis;
    qWarning("Directory login refused: %d directory logins are under way already.", MaxInFlight);
}

// The caller must have connected done before this call, as an empty password is answered before it
// returns.
void LoginViaDirectoryServerRoutine::startAndDeleteLater()
{
    // An empty password would be an anonymous bind, which many directories accept.
    if (m_request.password().isEmpty()) {
        finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
        return;
    }
    const DirectoryServerOptions options = m_server->engine()->serverPropertyEngine()->directoryServerOptions();
    // Started once, so the limit covers the binds, the search and the verifier work together, not
    // each of them.
    m_deadline->start();
    m_adminSession =
        new DirectoryServerSession(m_server->engine(), options.adminDn(), options.adminPassword().toUtf8(), this);
    connect(m_adminSession->ldapClient(), &LdapClient::stateChanged, this,
            RequestHandler::completion(this,
                                       &LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged));
}

void LoginViaDirectoryServerRoutine::onDirectoryServerAdminSessionStateChanged()
{
    // Later changes of the administrator's connection, such as a disconnect during the user's
    // bind, no longer matter.
    if (m_isOver || m_stage != Stage::AdminBind)
        return;
    const int state = m_adminSession->ldapClient()->state();
    // The name and password of this bind come from the server's options, so a refusal is reported
    // as a misconfiguration and not as the client's wrong password.
    if (state == LdapClient::Bound)
        startUserSearch();
    else
        finishOnBindState(state, LoginResponseStatus::DirectoryServerMisconfigurationError);
}

void LoginViaDirectoryServerRoutine::startUserSearch()
{
    // Moved on before the search begins, so that the search's signals pass the stage check and the
    // administrator's no longer do.
    m_stage = Stage::UserSearch;
    // Read again instead of kept from the first bind; had they changed since, onEngineEvent()
    // would have ended the login.
    const DirectoryServerOptions options = m_server->engine()->serverPropertyEngine()->directoryServerOptions();
    // The equality filter takes the typed name as one value, so a * in it is an ordinary character
    // and matches no other names. The attributes asked for are those the later sync needs.
    const LdapSearchParameters parameters(
        options.baseDnForUserAuth(), LdapSearchScope::WholeSubtree, LdapDerefAliases::DerefAlways, 0,
        SearchTimeLimitSeconds, false,
        QSharedPointer<LdapSearchEqualityMatchFilter>::create(options.attrNameForUserAuth(),
                                                              m_request.userName().toUtf8()),
        DirectoryServerUserSynchronizerUtil::ldapAttributeNames(m_server->engine()));
    m_searchResults = m_adminSession->ldapClient()->search(parameters);
    const auto onResults = &LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged;
    connect(m_searchResults, &LdapSearchResults::stateChanged, this, RequestHandler::completion(this, onResults));
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSearchResultsStateChanged()
{
    // A change that leaves the search in progress is passed over; the next one or the deadline
    // decides.
    if (m_isOver || m_stage != Stage::UserSearch || m_searchResults->state() == LdapRequestState::InProgress)
        return;
    if (m_searchResults->state() != LdapRequestState::Done) {
        qDebug().noquote() << "Directory Server search failure, search query: " + searchQuery();
        finishWithStatus(LoginResponseStatus::DirectoryServerUserSearchError);
        return;
    }
    const QList<LdapSearchResultEntry> &entries = m_searchResults->entries();
    // The next bind needs the name of exactly one entry. None gives NoSuchUserError, which
    // LoginRequestHandler charges to the address; two or more leave it open whose password to
    // check, and the login ends without a bind.
    if (entries.isEmpty()) {
        qDebug().noquote() << "Directory Server search empty, search query: " + searchQuery();
        finishWithStatus(LoginResponseStatus::NoSuchUserError);
        return;
    }
    if (entries.size() > 1) {
        qDebug().noquote() << "Directory Server search found duplicates, search query: " + searchQuery();
        finishWithStatus(LoginResponseStatus::DirectoryServerDuplicateUsersError);
        return;
    }
    m_stage = Stage::UserBind;
    // The directory itself checks the password, by a bind under the name of the entry found.
    m_userSession = new DirectoryServerSession(m_server->engine(), entries.first().objectName(),
                                               m_request.password().toUtf8(), this);
    connect(m_userSession->ldapClient(), &LdapClient::stateChanged, this,
            RequestHandler::completion(this,
                                       &LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged));
    // Kept with the session until onVerifierReady(), which syncs the user from them once the bind
    // has succeeded.
    m_userSession->setLdapAttributes(entries.first().attributes());
}

void LoginViaDirectoryServerRoutine::onDirectoryServerUserSessionStateChanged()
{
    if (m_isOver || m_stage != Stage::UserBind)
        return;
    const int state = m_userSession->ldapClient()->state();
    if (state == LdapClient::Bound)
        storeVerifierAndHandOver();
    else
        finishOnBindState(state, LoginResponseStatus::DirectoryServerInvalidCredentialsError);
}

// Ends the login on a refused bind or a lost connection. Other states do nothing, so the routine
// waits for the next change or the deadline. The caller passes the status for a refusal, since
// only it knows whose credentials were tried.
void LoginViaDirectoryServerRoutine::finishOnBindState(int clientState, LoginResponseStatus refusedStatus)
{
    if (clientState == LdapClient::BindError)
        finishWithStatus(refusedStatus);
    else if (clientState == LdapClient::Disconnected || clientState == LdapClient::ConnectionError)
        finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
}

void LoginViaDirectoryServerRoutine::storeVerifierAndHandOver()
{
    // The stored verifier is kept when it accepts the password, else a new one is made: Argon2 work either way,
    // so it runs on the password pool.
    m_stage = Stage::StoredVerifier;
    const User stored = m_server->engine()->userEngine()->findUserByUserName(lowerCaseUserName());
    // The digest and the stored verifier are captured by value, before the work is queued, so the
    // work needs neither the routine nor the engine while it runs.
    const bool isQueued = HandlerPasswordWork::run(
        "directory logins", this,
        [digest = User::calcPasswordHash(m_request.password()), storedVerifier = stored.passwordHash()] {
            return DirectoryServerUserSynchronizerUtil::verifierToStore(digest, storedVerifier);
        },
        [](LoginViaDirectoryServerRoutine *routine, const QString &verifier) { routine->onVerifierReady(verifier); });
    // The directory has accepted the password, yet the client gets the wrong-password status. The
    // signal goes out first so that the handler cancels the attempt before done brings a status it
    // would count as a failure.
    if (!isQueued) {
        emit refusedByFullPool();
        finishWithStatus(LoginResponseStatus::DirectoryServerInvalidCredentialsError);
    }
}

void LoginViaDirectoryServerRoutine::onVerifierReady(const QString &verifier)
{
    // The deadline or a change of options may have ended the login while the work was queued; the
    // verifier is then dropped and the user is not synced.
    if (m_isOver)
        return;
    DirectoryServerUserSynchronizerUtil synchronizer(m_server->engine(), lowerCaseUserName(), verifier,
                                                     m_userSession->ldapAttributes());
    // The sync precedes the local login, which is to find the user as the directory has just
    // confirmed it.
    if (!synchronizer.sync()) {
        finishWithStatus(LoginResponseStatus::DirectoryServerUnsupportedUserNameError);
        return;
    }
    m_stage = Stage::HandedOver;
    // From here the local routine gives the answer. Late directory signals, engine events and
    // finishWithStatus() find the flag set and do nothing, so done is not emitted twice, and the
    // deadline does not cut the local login short.
    m_isOver = true;
    m_deadline->stop();
    // The request id stays the same, so the answer still matches the client's request; only the
    // name changes, to the lower-case form the user was synced under.
    const LoginRequest localRequest(m_request.requestId(), lowerCaseUserName(), m_request.password(),
                                    m_request.clientType(), m_request.clientDeviceToken(),
                                    m_request.isClientSignedByProductionCertificate());
    auto *const localRoutine = new LoginViaLocalDatabaseRoutine(localRequest, m_server, m_acceptsSession);
    // Deleted with this routine when the client leaves, so that its password work is dropped too.
    localRoutine->setParent(this);
    connect(localRoutine, &LoginViaLocalDatabaseRoutine::refusedByFullPool, this,
            &LoginViaDirectoryServerRoutine::refusedByFullPool);
    // The result is passed on directly, because finishWithStatus() does nothing once m_isOver is
    // set; for the same reason the deletion has to be requested here.
    connect(localRoutine, &LoginViaLocalDatabaseRoutine::done, this,
            [this](const LoginResponse &loginResponse, UserSession *userSessionOrNullptr) {
                emit done(loginResponse, userSessionOrNullptr);
                deleteLater();
            });
    localRoutine->startAndDeleteLater();
}

void LoginViaDirectoryServerRoutine::onEngineEvent(const EngineEvent &event)
{
    if (m_isOver || event.type() != EngineEventType::ServerPropertyChangedEngineEvent)
        return;
    // The cast relies on the type check above, which has let only this kind of event through.
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    // Stages already passed used the old options, so the login ends instead of mixing them with
    // new ones; the handler cancels the attempt on this status.
    if (changed.serverProperty().type() == ServerPropertyType::DirectoryServerOptions)
        finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
}

void LoginViaDirectoryServerRoutine::onDeadline()
{
    if (m_isOver)
        return;
    qWarning().noquote() << QStringLiteral("Directory login of \"%1\" timed out waiting for %2.")
                                .arg(m_request.userName(), QLatin1String(stageName(int(m_stage))));
    finishWithStatus(LoginResponseStatus::DirectoryServerUnavailableError);
}

// The first call decides the outcome and later ones do nothing. The flag is set before done is
// emitted, so a slot that leads back here cannot cause a second answer.
void LoginViaDirectoryServerRoutine::finishWithStatus(LoginResponseStatus status)
{
    if (m_isOver)
        return;
    m_isOver = true;
    m_deadline->stop();
    emit done(LoginViaLocalDatabaseRoutine::failureResponse(m_request, status, m_server), nullptr);
    // Deferred, because the routine is usually still inside one of its own slots at this point.
    deleteLater();
}

// Serves the debug log only; the search itself uses the filter built in startUserSearch(). With
// the attribute uid and the name anna it gives uid=anna.
QString LoginViaDirectoryServerRoutine::searchQuery() const
{
    const DirectoryServerOptions options = m_server->engine()->serverPropertyEngine()->directoryServerOptions();
    return options.attrNameForUserAuth() + QLatin1Char('=') + m_request.userName();
}

} // namespace network_message_processor_impl
