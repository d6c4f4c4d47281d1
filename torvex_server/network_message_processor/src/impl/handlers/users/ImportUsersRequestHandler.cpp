/*
 * Turns a list of records into accounts in two phases. First the verifiers are made by a chain of
 * pool jobs, in which each finished job queues the next record; the one that completes the list
 * starts the second phase, which creates accounts and memberships and answers. The counters of
 * queued and finished jobs drive the chain, and m_isOver keeps a late result or a departing client
 * from causing a second answer. Nothing is written to the engine before the last verifier is
 * there.
 */
#include "impl/handlers/users/ImportUsersRequestHandler.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "impl/handlers/users/TemporaryPassword.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "messages/users/ImportUsersResponse.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/TorvexServerUtil.h"
#include "sets/UserSet.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QSignalBlocker>
#include <QtDebug>

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::DataSyncRequiredEvent;
using client_server_protocol::ImportUsersResponse;
using client_server_protocol::ResponseError;
using client_server_protocol::UserToImport;

namespace {

// Sorting comes first because std::unique drops only neighbouring duplicates: 5, 3, 5 is sorted to
// 3, 5, 5 and leaves 3, 5.
QList<qint64> importedRoomIds(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The room, or null with the warning that names it.
Room roomToImportInto(Engine *engine, qint64 roomId)
{
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        qWarning().noquote() << "No such Room:" << roomId;
    return room;
}

// Moderated rooms are handled first and taken out of the plain list, so that a room in both lists
// gets one relation, the moderator's. With moderated rooms 3 and 5 and plain rooms 3 and 7, the
// user moderates 3 and 5 and is a plain member of 7.
void joinImportedRooms(Engine *engine, qint64 userId, const UserToImport &record)
{
    const QList<qint64> moderatedRoomIds = importedRoomIds(record.moderatedRoomIds());
    QList<qint64> roomIds = importedRoomIds(record.roomIds());
    UserToRoomRelationEngine *const relations = engine->userToRoomRelationEngine();
    for (const qint64 roomId : moderatedRoomIds) {
        // One removal is enough, as the list has no duplicates. It comes before the checks, so a
        // moderated room that is missing or not public is not tried again as a plain membership.
        roomIds.removeOne(roomId);
        const Room room = roomToImportInto(engine, roomId);
        if (room.isNull())
            continue;
        if (room.roomType() != RoomType::Public) {
            qWarning("Public room expected");
            continue;
        }
        UserToRoomRelationProperties properties;
        properties.m_isModerator = true;
        relations->createUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
    }
    for (const qint64 roomId : roomIds) {
        if (!roomToImportInto(engine, roomId).isNull())
            relations->createUserToRoomRelation(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
}

} // namespace

void ImportUsersRequestHandler::start()
{
    const QList<UserToImport> &records = request().usersToImport();
    // With no records no job would be queued, and so no callback would ever finish the request; it
    // is answered directly.
    if (records.isEmpty()) {
        importAndAnswer();
        return;
    }
    // The list gets its full size now because results are stored by index and may arrive in any
    // order.
    m_verifiers.resize(records.size());
    // A client that leaves takes the verifiers not made yet with it.
    if (QObject *const client = requester())
        connect(client, &QObject::destroyed, this, [this] {
            if (m_isOver)
                return;
            m_isOver = true;
            finalize(new ImportUsersResponse(request().requestId(), ResponseError::commonError(
                                                                        QStringLiteral("The client has gone"))));
        });
    // Starts the chain: 20 records queue the jobs for indexes 0 to 7 here and the rest one by one
    // as results return, while 3 records queue all three. A job that cannot be queued sets
    // m_isOver, which ends the loop.
    while (!m_isOver && m_verifiersQueued < qMin<qsizetype>(records.size(), MaxVerifiersInFlight))
        queueNextVerifier();
}

void ImportUsersRequestHandler::queueNextVerifier()
{
    // The counter moves on before the job is queued, so each record is taken once, and i stays
    // with the job to tell where its verifier belongs.
    const qsizetype i = m_verifiersQueued++;
    const UserToImport &record = request().usersToImport().at(i);
    // An empty password would otherwise be no password at all: a random one that nobody learns instead.
    const QString password = record.password().isEmpty() ? newTemporaryPassword() : record.password();
    const bool isQueued = HandlerPasswordWork::run(
        "imported users", this, [password] { return PasswordVerifier::fromPassword(password); },
        [i](ImportUsersRequestHandler *handler, const QString &verifier) { handler->onVerifierMade(i, verifier); });
    // One refused job fails the whole import. The flag is set before the answer, so the jobs
    // already running find the request over when they return.
    if (!isQueued && !m_isOver) {
        m_isOver = true;
        finalize(new ImportUsersResponse(request().requestId(),
                                         ResponseError::commonError(PasswordVerifierThreadPool::fullText())));
    }
}

void ImportUsersRequestHandler::onVerifierMade(qsizetype index, const QString &verifier)
{
    if (m_isOver)
        return;
    m_verifiers[index] = verifier;
    // The count of finished jobs decides, not the index, since the last record's job may return
    // before earlier ones. The flag is set before the import so that a client destroyed from then
    // on no longer triggers an answer of its own.
    if (++m_verifiersMade == m_verifiers.size()) {
        m_isOver = true;
        importAndAnswer();
        return;
    }
    if (m_verifiersQueued < m_verifiers.size())
        queueNextVerifier();
}

void ImportUsersRequestHandler::importAndAnswer()
{
    Engine *const engine = server()->engine();
    // The ids are taken before the import, as afterwards the new accounts could no longer be told
    // from those that existed.
    const FlatSet<qint64> existingUserIds = engine->userEngine()->selectAllUsers().userIds();
    doImport(request().usersToImport(), m_verifiers, engine);
    TorvexServerUtil(server()).tcpConnectionsByUserIds(existingUserIds.values()).sendToClients(
        DataSyncRequiredEvent(false));
    finalize(new ImportUsersResponse(request().requestId(), ResponseError()));
}

// Both lists must run in parallel: a skipped record leaves its verifier unused, and the index
// still moves on for both.
void ImportUsersRequestHandler::doImport(const QList<UserToImport> &usersToImport, const QStringList &verifiers,
                                         Engine *engine)
{
    // The clients learn of the import from the sync event alone; the blocker restores the state it found.
    const QSignalBlocker blocker(engine);
    UserEngine *const users = engine->userEngine();
    for (qsizetype i = 0; i < usersToImport.size(); ++i) {
        const UserToImport &record = usersToImport.at(i);
        // Names are compared and stored in lower case without outer spaces, so " Anna " becomes
        // "anna". A later record with the same name then finds the account just created and is
        // skipped.
        const QString userName = record.userName().toLower().trimmed();
        if (userName.isEmpty()) {
            qWarning("The userName required");
            continue;
        }
        if (!users->findUserByUserName(userName).isNull()) {
            qWarning() << "The user" << userName << "already exists. Ignored.";
            continue;
        }
        const qint64 userId = users->nextUserId();
        const qint64 now = ServerClock::utcMillis();
        users->createUser(User(userId, userName, verifiers.at(i), record.status(), record.isAdmin(),
                               record.properties(), now, now));
        // Memberships come after the account, because each relation needs the new user's id.
        joinImportedRooms(engine, userId, record);
    }
}

} // namespace network_message_processor_impl
