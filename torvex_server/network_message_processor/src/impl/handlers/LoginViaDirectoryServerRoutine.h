#pragma once

#include "impl/handlers/LoginViaLocalDatabaseRoutine.h"

#include <QObject>

class DirectoryServerSession;
class EngineEvent;
class GreenTimer;
class LdapSearchResults;

namespace network_message_processor_impl {

// Logs a directory user in: binds as the directory's administrator, finds the user's one entry by name, binds
// as that entry with the password, brings the local user up to date from the entry and hands over to the local
// routine under the lower-cased name. Changed directory options or a stage that takes longer than the deadline
// end it as unavailable. Emits done once, by itself or by passing the local routine's on, and is deaf to
// everything else from then on. At most MaxInFlight of them exist at once, each with up to two directory
// connections; the caller refuses further ones.
class LoginViaDirectoryServerRoutine : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DeadlineMillis = 30000;
    static constexpr int SearchTimeLimitSeconds = 8;
    // Directory logins in flight in the process: a login past them is answered as unavailable before it opens
    // a connection, and the cap is logged at most once a second.
    static constexpr int MaxInFlight = 16;
    static constexpr qint64 CapLogIntervalMillis = 1000;

    LoginViaDirectoryServerRoutine(const client_server_protocol::LoginRequest &request, TorvexServer *server,
                                   LoginViaLocalDatabaseRoutine::SessionAcceptor acceptsSession);
    ~LoginViaDirectoryServerRoutine() override;

    static int inFlightCount();
    static void logCapReached();

    void startAndDeleteLater();

signals:
    void done(const client_server_protocol::LoginResponse &loginResponse, UserSession *userSessionOrNullptr);
    void refusedByFullPool();

public slots:
    void onDirectoryServerAdminSessionStateChanged();
    void onDirectoryServerUserSessionStateChanged();
    void onDirectoryServerUserSearchResultsStateChanged();
    void onEngineEvent(const EngineEvent &event);

private:
    enum class Stage { AdminBind, UserSearch, UserBind, StoredVerifier, HandedOver };

    void startUserSearch();
    void storeVerifierAndHandOver();
    void onVerifierReady(const QString &verifier);
    void onDeadline();
    void finishWithStatus(LoginResponseStatus status);
    // The failure of a bind: BindError means refused credentials, the rest an unreachable directory.
    void finishOnBindState(int clientState, LoginResponseStatus refusedStatus);
    QString searchQuery() const;
    QString lowerCaseUserName() const { return m_request.userName().toLower(); }

    const client_server_protocol::LoginRequest m_request;
    TorvexServer *const m_server;
    const LoginViaLocalDatabaseRoutine::SessionAcceptor m_acceptsSession;
    Stage m_stage = Stage::AdminBind;
    bool m_isOver = false;
    DirectoryServerSession *m_adminSession = nullptr;
    DirectoryServerSession *m_userSession = nullptr;
    LdapSearchResults *m_searchResults = nullptr;
    GreenTimer *m_deadline = nullptr;
};

} // namespace network_message_processor_impl
