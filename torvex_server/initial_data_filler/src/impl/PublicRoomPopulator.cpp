/*
 * Fills the server with public rooms, one per tick. prepare() settles the member range, reads the
 * user ids once and builds the whole list of names; each tick then takes the front name and stores
 * a room with drawn members, until the list is empty. The users have to be stored before prepare()
 * runs, since later ones are not seen. The rooms share the list of user ids: a draw reorders it
 * but never shortens it.
 */
#include "impl/PublicRoomPopulator.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "impl/RandomDraws.h"
#include "impl/TestDataFillerContext.h"
#include "misc/FileUtil.h"
#include "misc/RandomValues.h"
#include "misc/RecursiveFileWalker.h"
#include "prime/StringUtil.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

#include <utility>

namespace initial_data_filler_impl {

namespace {

// Applied to each of the four member flags by a draw of its own, so one member can have several of
// them or none.
constexpr double FlagChance = 0.2;

} // namespace

PublicRoomPopulator::PublicRoomPopulator(TestDataFillerContext *context)
    : TimedPopulator(context, 50)
{
}

bool PublicRoomPopulator::prepare()
{
    const TestDataFillerConfig &config = m_context->config();
    m_minMembers = qMax(0, config.m_minUsersInPublicRoom);
    m_maxMembers = qMax(0, config.m_maxUsersInPublicRoom);
    // randomInRange() needs from <= to, so 10 and 5 become 5 to 10; negative settings have been
    // raised to 0 by now.
    if (m_minMembers > m_maxMembers) {
        qWarning() << "The minimum of users in a public room is above the maximum; the two are swapped:"
                   << m_minMembers << m_maxMembers;
        std::swap(m_minMembers, m_maxMembers);
    }
    UserEngine *userEngine = m_context->engine()->userEngine();
    m_userIds = userEngine->selectAllUsers().userIds().values();
    const QString administratorName = m_context->accountsSettings().m_administratorUserName;
    if (!administratorName.isEmpty()) {
        const User administrator = userEngine->findUserByUserName(administratorName);
        // Only a stored user with admin rights counts; otherwise the id stays -1 and
        // createPublicRoom() adds nobody on top.
        if (!administrator.isNull() && administrator.isAdmin())
            m_administratorId = administrator.userId();
    }
    // The administrator joins every room on top of the drawn members.
    m_userIds.removeOne(m_administratorId);
    m_roomNames = createPublicRoomNames();
    qDebug().noquote() << "Creating" << m_roomNames.size() << "public rooms...";
    return true;
}

QStringList PublicRoomPopulator::createPublicRoomNames()
{
    QRandomGenerator *random = m_context->random();
    QStringList names{QStringLiteral("Welcome to Torvex")};
    if (!QDir(m_context->baseDir()).exists())
        return names;
    RecursiveFileWalker walker(m_context->config().m_publicRoomNamesDirs);
    for (QFileInfo entry = walker.nextFile(); !entry.filePath().isEmpty(); entry = walker.nextFile()) {
        if (!entry.isFile() || entry.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0)
            continue;
        QByteArray bytes;
        if (!FileUtil::readAll(entry.absoluteFilePath(), &bytes))
            continue;
        for (const QString &line : StringUtil::splitLines(QString::fromUtf8(bytes))) {
            if (!line.isEmpty())
                names.append(line);
        }
    }
    shuffle(&names, random);
    const qint32 total = m_context->config().m_totalNumberOfPublicRooms;
    // Doubling fills up the total: 4 names for a total of 10 grow to 8, then 16, and are cut to
    // 10, so each name comes two or three times. The built-in name keeps the list from being
    // empty, without which this loop would not end.
    while (names.size() < total)
        names.append(QStringList(names));
    // A negative total keeps every name once; 0 empties the list, and the first tick ends the run.
    if (total >= 0)
        names.resize(total);
    // The repeats stand in the same order block after block until this mixes them.
    shuffle(&names, random);
    qDebug() << names.join(QStringLiteral(" | "));
    return names;
}

void PublicRoomPopulator::createNextPublicRoom()
{
    if (m_roomNames.isEmpty()) {
        finishTicking();
        return;
    }
    createPublicRoom(m_roomNames.takeFirst());
}

void PublicRoomPopulator::createPublicRoom(const QString &roomName)
{
    QRandomGenerator *random = m_context->random();
    RoomEngine *roomEngine = m_context->engine()->roomEngine();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const Room room(roomEngine->nextRoomId(), RoomType::Public, roomName, RoomProperties(), now, now);

    // Capped by the users there are: a draw of 9 with 7 ids in the list gives 7 members.
    const qsizetype memberCount = qMin<qsizetype>(randomInRange(random, m_minMembers, m_maxMembers),
                                                  m_userIds.size());
    // The front of the list becomes a uniform choice of members; the rest stays for the next room's draw.
    shuffleFront(&m_userIds, memberCount, random);
    QList<qint64> memberIds = m_userIds.first(memberCount);
    if (m_administratorId >= 0)
        memberIds.append(m_administratorId);

    UserToRoomRelationSet relations;
    for (const qint64 userId : memberIds) {
        UserToRoomRelationProperties properties;
        properties.m_isModerator = randomChance(FlagChance, random);
        properties.m_isNotificationsMuted = randomChance(FlagChance, random);
        properties.m_isPinned = randomChance(FlagChance, random);
        properties.m_isArchived = randomChance(FlagChance, random);
        relations.insert(UserToRoomRelation(userId, room.roomId(), properties));
    }
    roomEngine->createRoom(room, relations);
}

} // namespace initial_data_filler_impl
