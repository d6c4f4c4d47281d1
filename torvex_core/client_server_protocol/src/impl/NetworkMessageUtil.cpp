/*
 * Converts id maps, user-to-room relations, entity pages and the users-to-rooms chart to bytes and
 * back, with overloads picked by argument type. Most forms are an ArgList, and larger ones nest
 * the bytes of smaller ones as ByteArray items; id-to-id maps are bare little-endian words
 * instead. Readers that can fail collect into local variables and assign the target last, so a
 * failure leaves it untouched. A failure inside a nested form is logged there and again by the
 * forms around it.
 */
#include "impl/NetworkMessageUtil.h"

#include "core/WrongArgsLog.h"
#include "impl/EntityListForm.h"

#include "sets/UserToRoomRelationSet.h"

#include <QDebug>
#include <QtEndian>

namespace client_server_protocol_impl {

namespace {

// One record is a key and a value of 8 bytes each, 16 in all.
constexpr qsizetype IdToIdRecordSize = 2 * sizeof(qint64);

template <typename Container>
QByteArray writeElementList(const Container &elements)
{
    ArgList args;
    for (const auto &element : elements)
        args.addByteArray(NetworkMessageUtil::toByteArray(element));
    return args.toByteArray();
}

// Every item must be a ByteArray that the element reader accepts; the caller logs the list's own line.
template <typename Element, typename Append>
bool readElementList(const ArgList &args, const Element &blank, Append append)
{
    for (qint64 i = 0; i < args.count(); ++i) {
        QByteArray bytes;
        if (!args.getByteArray(i, &bytes))
            return false;
        // Copying a blank supplied by the caller means that Element needs no default constructor.
        Element element = blank;
        if (!NetworkMessageUtil::fromByteArray(bytes, &element))
            return false;
        append(element);
    }
    return true;
}

} // namespace

ArgList NetworkMessageUtil::toArgs(const IdValueList<QByteArray> &map)
{
    ArgList args;
    // Pairs are written in the order of the list, key then value; nothing here sorts them or
    // merges equal keys.
    for (const auto &[key, value] : map) {
        args.addInt64(key);
        args.addByteArray(value);
    }
    return args;
}

bool NetworkMessageUtil::fromArgs(const ArgList &args, QMap<qint64, QByteArray> *target)
{
    QMap<qint64, QByteArray> map;
    // Items i and i + 1 form one pair, so four items give the pairs 0, 1 and 2, 3.
    for (qint64 i = 0; i < args.count(); i += 2) {
        qint64 key = 0;
        QByteArray value;
        if (!args.getInt64(i, &key) || !args.getByteArray(i + 1, &value)) {
            WRONG_ARGS_LOG.log(args);
            return false;
        }
        // For a repeated key the later value replaces the earlier one.
        map.insert(key, value);
    }
    *target = map;
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const IdValueList<QByteArray> &map)
{
    return toArgs(map).toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    // Checked before the pairs are walked: with three items, the key at index 2 would have no
    // value.
    if (args.count() % 2 != 0) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    return fromArgs(args, target);
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, PresenceStatus> &map)
{
    return PresenceStatusRecords(map).bytes();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, PresenceStatus> *target)
{
    *target = PresenceStatusRecords::mapOf(bytes);
    // mapOf gives a map and no outcome, so there is no failure to pass on.
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, qint64> &map)
{
    // The buffer may start uninitialized because the loop fills all 16 bytes of each record. An
    // empty map gives zero bytes.
    QByteArray bytes(map.size() * IdToIdRecordSize, Qt::Uninitialized);
    char *record = bytes.data();
    for (auto it = map.cbegin(); it != map.cend(); ++it, record += IdToIdRecordSize) {
        // Keys come in ascending order. The map {1: 2, 5: 6} takes 32 bytes, with 1 at offset 0, 2
        // at 8, 5 at 16 and 6 at 24.
        qToLittleEndian(it.key(), record);
        qToLittleEndian(it.value(), record + sizeof(qint64));
    }
    return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *target)
{
    // The length must be a multiple of one word, not of a whole record, so 24 bytes pass.
    if (bytes.size() % qsizetype(sizeof(qint64)) != 0) {
        qCritical() << "Invalid byteArray.length():" << bytes.size();
        return false;
    }
    // Pairs are taken from the last word backwards: with an odd word count the first word belongs to no pair.
    const char *data = bytes.constData();
    const qsizetype wordCount = bytes.size() / qsizetype(sizeof(qint64));
    QMap<qint64, qint64> map;
    // Those 24 bytes are three words: keyWord starts at 1, pairs words 1 and 2, then drops to -1
    // and ends the loop. Zero or one word starts below 0 and gives an empty map.
    for (qsizetype keyWord = wordCount - 2; keyWord >= 0; keyWord -= 2) {
        const char *key = data + keyWord * qsizetype(sizeof(qint64));
        // Since the walk runs backwards, the pair nearest the front wins when a key is repeated.
        map.insert(qFromLittleEndian<qint64>(key), qFromLittleEndian<qint64>(key + sizeof(qint64)));
    }
    *target = map;
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const UserToRoomRelation &relation)
{
    ArgList args;
    args.addInt64(relation.userId());
    args.addInt64(relation.roomId());
    args.addByteArray(relation.properties().toByteArray());
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UserToRoomRelation *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 userId = 0;
    qint64 roomId = 0;
    QByteArray properties;
    // The indexes follow the order in which toByteArray adds the items. Items after the third are
    // not looked at.
    if (!(args.getInt64(0, &userId) && args.getInt64(1, &roomId) && args.getByteArray(2, &properties))) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    *target = UserToRoomRelation(userId, roomId, UserToRoomRelationProperties::fromByteArray(properties));
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QList<UserToRoomRelation> &relations)
{
    return writeElementList(relations);
}

QByteArray NetworkMessageUtil::toByteArray(const QList<UserToRoomRelation> &relations, int byteBudget,
                                           int *writtenCount)
{
    // Unlike the overload above, this one stops at the budget, so a caller has to compare
    // *writtenCount with the list's size to learn whether relations were left out. The lambda is
    // needed because an overloaded name cannot be passed as a template argument by itself.
    return EntityListForm::write(
        relations, [](const UserToRoomRelation &relation) { return toByteArray(relation); }, byteBudget,
        writtenCount);
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    QList<UserToRoomRelation> relations;
    relations.reserve(args.count());
    // The lambda appends to the local list, so relations read before a bad one are dropped with
    // it.
    if (!readElementList(args, UserToRoomRelation(), [&](const UserToRoomRelation &r) { relations.append(r); })) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    *target = relations;
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPage &page)
{
    ArgList args;
    args.addInt64(page.firstEntityId());
    args.addInt64(page.lastEntityId());
    // The hash goes in as raw bytes, with no check of its length here or in the reader.
    args.addByteArray(page.hash());
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPage *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 firstEntityId = 0;
    qint64 lastEntityId = 0;
    QByteArray hash;
    if (!(args.getInt64(0, &firstEntityId) && args.getInt64(1, &lastEntityId) && args.getByteArray(2, &hash))) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    *target = EntityPage(firstEntityId, lastEntityId, hash);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPageList &pages)
{
    return writeElementList(pages);
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPageList *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    EntityPageList pages;
    pages.reserve(args.count());
    // The zero page is only a starting value; the element reader overwrites it before the page is
    // appended.
    if (!readElementList(args, EntityPage(0, 0, QByteArray()), [&](const EntityPage &page) { pages.append(page); })) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    *target = pages;
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const UsersToRoomsChart &chart)
{
    ArgList args;
    args.addInt64(chart.targetUserId());
    args.addByteArray(toByteArray(chart.userIdToLastModifiedPairs()));
    args.addByteArray(toByteArray(chart.roomIdToLastModifiedPairs()));
    // The relations take the list form without a byte budget, so this part grows with their
    // number.
    args.addByteArray(toByteArray(chart.userToRoomRelations()));
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UsersToRoomsChart *target)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 targetUserId = 0;
    QByteArray userBytes;
    QByteArray roomBytes;
    QByteArray relationBytes;
    QMap<qint64, qint64> users;
    QMap<qint64, qint64> rooms;
    QList<UserToRoomRelation> relations;
    // The order of the conditions matters: the three byte items must be taken out before the
    // nested readers use them, and the first failure skips the rest.
    if (!(args.getInt64(0, &targetUserId) && args.getByteArray(1, &userBytes) && args.getByteArray(2, &roomBytes)
          && args.getByteArray(3, &relationBytes) && fromByteArray(userBytes, &users)
          && fromByteArray(roomBytes, &rooms) && fromByteArray(relationBytes, &relations))) {
        WRONG_ARGS_LOG.log(args);
        return false;
    }
    // Passing the list through the set gives the chart the relations as the set holds them, so
    // their order need not be that of the bytes.
    const UserToRoomRelationSet relationSet(relations);
    *target = UsersToRoomsChart(targetUserId, users, rooms, QList<UserToRoomRelation>(relationSet.begin(),
                                                                                       relationSet.end()));
    return true;
}

} // namespace client_server_protocol_impl
