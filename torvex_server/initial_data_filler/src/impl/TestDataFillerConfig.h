#pragma once

#include <QString>
#include <QStringList>

namespace initial_data_filler_impl {

// What the test data filler makes, read from the operator's JSON file. Folders are relative to the file's folder.
class TestDataFillerConfig
{
public:
    // False, with a Critical line, when the file cannot be read or is no JSON; a top level that is no object
    // gives the default record.
    static bool fromJsonConfigFile(const QString &filePath, TestDataFillerConfig *config);
    // The record of a JSON document whose relative folders lie in baseDir; errorText names a parse fault.
    static bool fromJson(const QByteArray &json, const QString &baseDir, TestDataFillerConfig *config,
                         QString *errorText);

    QString toString() const;
    bool operator==(const TestDataFillerConfig &other) const = default;

    QStringList m_charactersDirs;
    QStringList m_publicRoomNamesDirs;
    QStringList m_textsDirs;
    QStringList m_attachmentsDirs;
    qint32 m_totalNumberOfUsers = 0;
    qint32 m_minUsersInPublicRoom = 0;
    qint32 m_maxUsersInPublicRoom = 0;
    qint32 m_numberOfPrivateRoomsPerUser = 0;
    qint32 m_totalNumberOfPublicRooms = 0;
    qint32 m_totalNumberOfTextMessages = 0;
    qint32 m_totalNumberOfAttachments = 0;
};

} // namespace initial_data_filler_impl
