/*
 * Acts on the messages that the executor has parsed from the control link. A switch on the message
 * type picks a static handler, which logs, replies through the executor, or changes an admin
 * account. The account path has two stages: checks on the main thread, then a pool job that
 * derives the verifier and hands it to applyAdminAccountCommand. Both stages compare modification
 * times and apply refusesCommand, because the account can change while the job runs.
 */
#include "impl/NetworkMessageProcessor.h"

#include "Engine.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/TorvexServerControlExecutorImpl.h"
#include "protocol/CreateOrUpdateAdminAccountCommand.h"
#include "protocol/PingResponse.h"
#include "protocol/ServerErrorEvent.h"
#include "protocol/ServerInitialInfoRequest.h"
#include "protocol/ServerInitialInfoResponse.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QCoreApplication>
#include "services/ServerClock.h"
#include <QDebug>
#include <QDir>

namespace torvex_server_control_executor_impl {

using namespace torvex_server_control_protocol;
using Type = NetworkMessage::NetworkMessageType;

namespace {

// Nothing but an administrator of this server's own making may have its password set from outside.
bool refusesCommand(const User &user)
{
    // Both conditions must hold: an ordinary local user is refused, and so is an administrator who
    // comes from a directory server.
    if (user.isAdmin() && !user.properties().m_isUserFromDirectoryServer)
        return false;
    qWarning() << "Admin account command refused: the account is not a local administrator: User name:"
               << user.userName();
    return true;
}

// Runs on the main thread once the verifier is ready, against the account as it is now: a change made meanwhile
// is kept unless the command is newer.
void applyAdminAccountCommand(Engine *engine, const QString &userName, const QString &verifier,
                              qint64 lastModifiedUtcMillis)
{
    UserEngine *users = engine->userEngine();
    // This second lookup is needed because the account seen before the job was queued may since
    // have been created, changed or removed.
    const User existing = users->findUserByUserName(userName);
    if (existing.isNull()) {
        UserProperties properties;
        properties.m_nickname = QStringLiteral("Administrator");
        // A new account takes the local clock for both its creation and modification times, not
        // the command's stamp. If it is created at 5000 by a command stamped 4000, a repeat of
        // that command finds 5000 >= 4000 and changes nothing.
        const qint64 now = ServerClock::utcMillis();
        users->createUser(User(users->nextUserId(), userName, verifier, UserStatus::Active, true, properties, now,
                               now));
        qInfo() << "Admin account created: User name:" << userName;
        return;
    }
    // An equal stamp counts as already applied: with 2000 stored, a command stamped 2000 stops
    // here and one stamped 2001 goes on. The time is compared first, so an outdated command
    // returns without the refusal warning.
    if (existing.lastModifiedUtcMillis() >= lastModifiedUtcMillis || refusesCommand(existing))
        return;
    // Only the verifier and the modification time change. Status, admin flag, properties and
    // creation time are carried over, so a password command does not alter whether the account is
    // active. Storing the command's own stamp is what makes a repeat of it compare as equal.
    users->updateUser(User(existing.userId(), existing.userName(), verifier, existing.status(), existing.isAdmin(),
                           existing.properties(), existing.createdUtcMillis(), lastModifiedUtcMillis));
    qInfo() << "Admin account updated: User name:" << userName;
}

} // namespace

NetworkMessageProcessor::NetworkMessageProcessor(TorvexServerControlExecutorImpl *executor)
    : QObject(executor), m_executor(executor)
{
    // The connection must be direct: the executor frees the message as soon as the emission
    // returns, so a queued call would receive a dangling pointer.
    connect(executor, &TorvexServerControlExecutorImpl::incomingMessage, this,
            &NetworkMessageProcessor::processIncomingMessage, Qt::DirectConnection);
}

// The static_casts are unchecked, so each case must name the class whose constructors set that
// type. A new message type needs its own case here, or it ends in the default branch.
void NetworkMessageProcessor::processIncomingMessage(const NetworkMessage *message)
{
    switch (message->type()) {
    case Type::ServerErrorEvent:
        handleServerErrorEvent(static_cast<const ServerErrorEvent &>(*message), m_executor);
        return;
    // A ping response needs no action here, but it has its own case so that it is not logged as
    // unexpected.
    case Type::PingResponse:
        return;
    case Type::ServerInitialInfoRequest:
        handleServerInitialInfoRequest(static_cast<const ServerInitialInfoRequest &>(*message), m_executor);
        return;
    case Type::CreateOrUpdateAdminAccountCommand:
        handleCreateOrUpdateAdminAccountCommand(static_cast<const CreateOrUpdateAdminAccountCommand &>(*message),
                                                m_executor);
        return;
    // Types that this side sends, such as PingRequest, also land here if they arrive. They are
    // logged and dropped, and the link is left as it is.
    default:
        qCritical() << QStringLiteral("Unexpected NetworkMessageType: ")
                           + QString::number(static_cast<int>(message->type()));
        return;
    }
}

void NetworkMessageProcessor::handleServerErrorEvent(const ServerErrorEvent &message,
                                                     TorvexServerControlExecutorImpl *)
{
    qWarning() << message.explanation();
}

// The reply repeats the request's id so that the other end can pair the two. The host and port are
// those the executor was constructed with.
void NetworkMessageProcessor::handleServerInitialInfoRequest(const ServerInitialInfoRequest &message,
                                                             TorvexServerControlExecutorImpl *executor)
{
    const HostPort &listener = executor->listenerHostPort();
    executor->sendMessageToServer(ServerInitialInfoResponse(message.requestId(), QCoreApplication::applicationPid(),
                                                            QDir::currentPath(), listener.host(), listener.port()));
}

void NetworkMessageProcessor::handleCreateOrUpdateAdminAccountCommand(const CreateOrUpdateAdminAccountCommand &message,
                                                                      TorvexServerControlExecutorImpl *executor)
{
    // The format is checked before any lookup or pool work. The log line names the user but leaves
    // the rejected value out.
    if (!PasswordVerifier::isDigest(message.passwordHash())) {
        qCritical() << "Admin account command refused: the password hash is not a digest: User name:"
                    << message.userName();
        return;
    }
    // Spares the slow verifier when the command would change nothing.
    const User existing = executor->engine()->userEngine()->findUserByUserName(message.userName());
    if (!existing.isNull()
        && (existing.lastModifiedUtcMillis() >= message.lastModifiedUtcMillis() || refusesCommand(existing)))
        return;

    // The lambdas copy the digest, user name and stamp because the message is gone by the time the
    // job runs. The link session is passed as the context object, which ties the job to the
    // current connection. The first lambda computes the verifier and the second applies it.
    const bool isQueued = PasswordVerifierThreadPool::run(
        "account commands", executor->linkSession(), [digest = message.passwordHash()] { return PasswordVerifier::fromDigest(digest); },
        [engine = executor->engine(), userName = message.userName(), lastModified = message.lastModifiedUtcMillis()](
            QObject *, const QString &verifier) { applyAdminAccountCommand(engine, userName, verifier, lastModified); });
    // A full pool loses the command: nothing here keeps it for another try, so this log line is
    // the only trace.
    if (!isQueued)
        qCritical() << "Admin account command refused: the password pool is full: User name:" << message.userName();
}

} // namespace torvex_server_control_executor_impl
