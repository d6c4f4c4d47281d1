/*
 * Turns the operator's JSON file into a TestDataFillerConfig, and the record into a line for the
 * log. fromJsonConfigFile() reads the bytes and passes them with the file's folder to fromJson(),
 * which fills the fields by key through two lenient helpers. Only an unreadable file or malformed
 * JSON fails; a missing key or a value of the wrong type falls back to an empty list or 0.
 */
#include "impl/TestDataFillerConfig.h"

#include "misc/FileUtil.h"
#include "prime/DebugStringBuilder.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace initial_data_filler_impl {

namespace {

// An element that is no string names the base folder itself.
QStringList dirsOf(const QJsonObject &object, const char *key, const QString &baseDir)
{
    // A missing key or a value that is no array gives an empty list. The base folder is put in
    // front of an absolute path too: "/names" under "/data" becomes "/data//names".
    QStringList dirs;
    for (const QJsonValue &element : object.value(QLatin1String(key)).toArray())
        dirs.append(baseDir + QLatin1Char('/') + element.toString());
    return dirs;
}

// Only a whole number within 32 bits counts; anything else is 0.
qint32 numberOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A number in quotes is a JSON string, so "12" gives 0 as well.
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is checked before the cast, since casting a double that does not fit is undefined.
    // 12.0 passes as 12, while 12.5 and 3000000000 give 0. Negative whole numbers pass, so the
    // populators have to cope with them.
    if (number != std::trunc(number) || number < double(std::numeric_limits<qint32>::min())
        || number > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(number);
}

} // namespace

bool TestDataFillerConfig::fromJsonConfigFile(const QString &filePath, TestDataFillerConfig *config)
{
    QByteArray json;
    if (!FileUtil::readAll(filePath, &json)) {
        qCritical() << "Cannot read config file:" << filePath;
        return false;
    }
    QString errorText;
    // The folder is made absolute here, so the folder lists do not depend on the current folder at
    // the time they are walked.
    if (!fromJson(json, QFileInfo(filePath).absolutePath(), config, &errorText)) {
        qCritical() << QStringLiteral("Json parse error: ") + errorText;
        return false;
    }
    qDebug() << config->toString();
    return true;
}

bool TestDataFillerConfig::fromJson(const QByteArray &json, const QString &baseDir, TestDataFillerConfig *config,
                                    QString *errorText)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        *errorText = error.errorString();
        return false;
    }
    const QJsonObject object = document.object();
    // Built apart and assigned as a whole at the end: a parse fault leaves *config as it was, and
    // a key absent from the document resets its field instead of keeping an older value.
    TestDataFillerConfig result;
    result.m_charactersDirs = dirsOf(object, "characters_dirs", baseDir);
    result.m_publicRoomNamesDirs = dirsOf(object, "public_room_names_dirs", baseDir);
    result.m_textsDirs = dirsOf(object, "texts_dirs", baseDir);
    result.m_attachmentsDirs = dirsOf(object, "attachments_dirs", baseDir);
    result.m_totalNumberOfUsers = numberOf(object, "total_number_of_users");
    result.m_minUsersInPublicRoom = numberOf(object, "min_users_in_public_room");
    result.m_maxUsersInPublicRoom = numberOf(object, "max_users_in_public_room");
    result.m_numberOfPrivateRoomsPerUser = numberOf(object, "number_of_private_rooms_per_user");
    result.m_totalNumberOfPublicRooms = numberOf(object, "total_number_of_public_rooms");
    result.m_totalNumberOfTextMessages = numberOf(object, "total_number_of_text_messages");
    result.m_totalNumberOfAttachments = numberOf(object, "total_number_of_attachments");
    *config = result;
    return true;
}

// The fields are listed by hand, so a new one shows up in the log only when it is added here too;
// the defaulted operator== picks it up by itself.
QString TestDataFillerConfig::toString() const
{
    const QString separator = QStringLiteral(", ");
    DebugStringBuilder builder(QStringLiteral("TestDataFillerConfig"));
    builder.add(QStringLiteral("m_charactersDirs"), m_charactersDirs.join(separator));
    builder.add(QStringLiteral("m_publicRoomNamesDirs"), m_publicRoomNamesDirs.join(separator));
    builder.add(QStringLiteral("m_textsDirs"), m_textsDirs.join(separator));
    builder.add(QStringLiteral("m_attachmentsDirs"), m_attachmentsDirs.join(separator));
    builder.addInt(QStringLiteral("m_totalNumberOfUsers"), m_totalNumberOfUsers);
    builder.addInt(QStringLiteral("m_minUsersInPublicRoom"), m_minUsersInPublicRoom);
    builder.addInt(QStringLiteral("m_maxUsersInPublicRoom"), m_maxUsersInPublicRoom);
    builder.addInt(QStringLiteral("m_numberOfPrivateRoomsPerUser"), m_numberOfPrivateRoomsPerUser);
    builder.addInt(QStringLiteral("m_totalNumberOfPublicRooms"), m_totalNumberOfPublicRooms);
    builder.addInt(QStringLiteral("m_totalNumberOfTextMessages"), m_totalNumberOfTextMessages);
    builder.addInt(QStringLiteral("m_totalNumberOfAttachments"), m_totalNumberOfAttachments);
    return builder.toString();
}

} // namespace initial_data_filler_impl
