/*
 * Brings one user record and its picture in line with the LDAP attributes of one entry. sync()
 * checks the name, then createOrUpdateUser() writes the account, then syncUserPicture() handles
 * the image; a refusal at either of the first two steps ends the work, so the picture of a local
 * user is never touched. Field values come from a pure mapping over the stored properties, and the
 * password from verifierToStore(). Both give back the stored value when nothing has changed, and
 * the account is written only when one of them differs.
 */
#include "directory/DirectoryServerUserSynchronizerUtil.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "input_validators/UserNameInputValidator.h"
#include "users/PasswordVerifier.h"

#include <QDateTime>
#include <QDebug>

namespace {

qint64 nowUtcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Further values of the attribute are ignored. An attribute without values gives an empty text,
// which is how a field missing from the entry ends up cleared.
QString firstValueText(const LdapAttribute &attribute)
{
    return attribute.values().isEmpty() ? QString() : QString::fromUtf8(attribute.values().constFirst());
}

// Tries the formats from strict to loose and takes the first that gives a valid date. A text that
// fits none returns an invalid date, which then replaces the stored one.
QDate dateFromDirectory(const QString &text)
{
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::RFC2822Date);
    // Covers LDAP generalized time, where the time follows the date without a separator: of
    // "19840229120000Z" the first eight characters, "19840229", give 29 February 1984.
    if (!date.isValid())
        date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    return date;
}

} // namespace

// Reads the server options anew for each object, so a loop over many entries does better with the
// constructor that takes the mapping.
DirectoryServerUserSynchronizerUtil::DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName,
                                                                         const QString &passwordHash,
                                                                         const QList<LdapAttribute> &ldapAttributes)
    : DirectoryServerUserSynchronizerUtil(engine, userName, passwordHash, ldapAttributes,
                                          engine->serverPropertyEngine()->directoryServerOptions().fieldMapping())
{
}

// The engine is kept as a plain pointer and used by sync(), so it must outlive this object; the
// other arguments are held by value.
DirectoryServerUserSynchronizerUtil::DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName,
                                                                         const QString &passwordHash,
                                                                         const QList<LdapAttribute> &ldapAttributes,
                                                                         const DirectoryFieldMapping &fieldMapping)
    : m_engine(engine)
    , m_userName(userName)
    , m_passwordHash(passwordHash)
    , m_ldapAttributes(ldapAttributes)
    , m_fieldMapping(fieldMapping)
{
}

// Returns true also when nothing had to be written.
bool DirectoryServerUserSynchronizerUtil::sync()
{
    if (!isSupportedUserName(m_userName)) {
        qWarning().noquote() << "Can't synchronize User from Directory Server due to unsupported Torvex user name "
                                "(validation failure), userName: "
                + m_userName;
        return false;
    }
    // Must come before the picture, which is stored under the user id: for a new user that id
    // exists only once the account has been created. A false result here also keeps the picture of
    // a local account out of reach.
    if (!createOrUpdateUser())
        return false;
    syncUserPicture();
    return true;
}

bool DirectoryServerUserSynchronizerUtil::isSupportedUserName(const QString &userName)
{
    return UserNameInputValidator(nullptr).validate(userName).isValid();
}

// Unmapped keys have an empty attribute name and are left out. With two fields mapped to "mail",
// the list holds "mail" twice.
QStringList DirectoryServerUserSynchronizerUtil::ldapAttributeNames(Engine *engine)
{
    const DirectoryServerOptions options = engine->serverPropertyEngine()->directoryServerOptions();
    QStringList names{options.attrNameForUserAuth()};
    for (const UserPropertyKey &key : UserPropertyKey::allValues()) {
        const QString name = options.fieldMapping().attributeName(key);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The comparison is case-sensitive: a mapping to "givenName" does not find an attribute that
// arrived as "givenname", and the field is then treated as missing from the entry.
LdapAttribute DirectoryServerUserSynchronizerUtil::findLdapAttribute(const QList<LdapAttribute> &ldapAttributes,
                                                                     const QString &type)
{
    for (const LdapAttribute &attribute : ldapAttributes) {
        if (attribute.type() == type)
            return attribute;
    }
    return LdapAttribute();
}

// Works on its arguments alone and writes nothing. The same entry applied twice gives equal
// properties, which createOrUpdateUser() relies on to skip needless updates.
UserProperties DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(
    const UserProperties &storedProperties, const DirectoryFieldMapping &fieldMapping,
    const QList<LdapAttribute> &ldapAttributes)
{
    // Starting from the stored copy keeps what the directory does not govern. A stored title "Dr"
    // stays while Title has no mapping, but becomes empty once Title is mapped to an attribute
    // that the entry lacks.
    UserProperties properties = storedProperties;
    for (const UserPropertyKey &key : UserPropertyKey::allValues()) {
        const QString name = fieldMapping.attributeName(key);
        if (name.isEmpty())
            continue;
        const LdapAttribute attribute = findLdapAttribute(ldapAttributes, name);
        switch (key.value()) {
        case UserPropertyKey::Title:
            properties.m_title = firstValueText(attribute);
            break;
        case UserPropertyKey::FirstName:
            properties.m_firstName = firstValueText(attribute);
            break;
        case UserPropertyKey::MiddleName:
            properties.m_middleName = firstValueText(attribute);
            break;
        case UserPropertyKey::LastName:
            properties.m_lastName = firstValueText(attribute);
            break;
        case UserPropertyKey::Nickname:
            properties.m_nickname = firstValueText(attribute);
            break;
        case UserPropertyKey::DateOfBirth:
            properties.m_dateOfBirth = dateFromDirectory(firstValueText(attribute));
            break;
        case UserPropertyKey::JobTitle:
            properties.m_jobTitle = firstValueText(attribute);
            break;
        case UserPropertyKey::JobDepartment:
            properties.m_jobDepartment = firstValueText(attribute);
            break;
        case UserPropertyKey::JobDescription:
            properties.m_jobDescription = firstValueText(attribute);
            break;
        // Phone numbers, profile URLs and postal addresses take all values of the attribute, while
        // the e-mail case below keeps the first one only.
        case UserPropertyKey::PhoneNumbers:
            properties.m_phoneNumbers = ldapValuesToStringList(attribute.values());
            break;
        case UserPropertyKey::EmailAddresses:
            properties.m_emailAddresses = QStringList{firstValueText(attribute)};
            break;
        case UserPropertyKey::SocialProfileUrls:
            properties.m_socialProfileUrls = ldapValuesToStringList(attribute.values());
            break;
        case UserPropertyKey::PostalAddresses:
            properties.m_postalAddresses = ldapValuesToStringList(attribute.values());
            break;
        // These keys are not filled from the entry even when a mapping names an attribute for
        // them, so permissions and the origin flag keep their stored values. The avatar is binary
        // data and goes through syncUserPicture() instead. Listing the keys without a default lets
        // the compiler warn when a new key is not handled.
        case UserPropertyKey::Undefined:
        case UserPropertyKey::PersonalGlobalPermissions:
        case UserPropertyKey::IsUserForcedToChangeItsPassword:
        case UserPropertyKey::IsUserFromDirectoryServer:
        case UserPropertyKey::UserAvatar:
            break;
        }
    }
    return properties;
}

// Returning the stored verifier itself, not a new one for the same digest, is what lets the caller
// see an unchanged password by plain text comparison.
QString DirectoryServerUserSynchronizerUtil::verifierToStore(const QString &passwordHash,
                                                             const QString &storedVerifier)
{
    if (!PasswordVerifier::isDigest(passwordHash))
        return passwordHash;
    // The digest was made from the password here: checking it as a password as well would be a second Argon2 run.
    if (!storedVerifier.isEmpty() && PasswordVerifier::checkDigest(passwordHash, storedVerifier))
        return storedVerifier;
    return PasswordVerifier::fromDigest(passwordHash);
}

// Three outcomes: no user of that name leads to a new account, a local one is refused, and one
// from the directory is updated if something differs.
bool DirectoryServerUserSynchronizerUtil::createOrUpdateUser()
{
    UserEngine *userEngine = m_engine->userEngine();
    const User existingUser = userEngine->findUserByUserName(m_userName);
    if (existingUser.isNull()) {
        qInfo().noquote() << "Creating User from Directory Server, userName: " + m_userName;
        // Starts from empty properties, so fields without a mapping keep their defaults.
        UserProperties properties = userPropertiesFromDirectory(UserProperties(), m_fieldMapping, m_ldapAttributes);
        // Set here because the mapping never touches this flag. Without it the next sync would
        // take the account for a local one and refuse it.
        properties.m_isUserFromDirectoryServer = true;
        // Read once, so that the creation and update times of a new user are equal.
        const qint64 now = nowUtcMillis();
        userEngine->createUser(User(userEngine->nextUserId(), m_userName, verifierToStore(m_passwordHash, QString()),
                                    UserStatus::Active, false, properties, now, now));
        return true;
    }
    // Must stand before any change is worked out: from here on the code may overwrite both the
    // profile and the password.
    if (!existingUser.properties().m_isUserFromDirectoryServer) {
        qWarning().noquote() << "Directory Server user has the name of a local user, who is left unchanged, "
                                "userName: "
                + m_userName;
        return false;
    }
    const UserProperties properties =
        userPropertiesFromDirectory(existingUser.properties(), m_fieldMapping, m_ldapAttributes);
    const QString passwordHash = verifierToStore(m_passwordHash, existingUser.passwordHash());
    // Both must match to skip the write. A new password with the same profile, or a new profile
    // with the same password, still leads to an update.
    if (passwordHash == existingUser.passwordHash() && properties == existingUser.properties())
        return true;
    // Id, name, status, administrator right and creation time are carried over from the existing
    // user; the entry decides only the password and the mapped properties.
    userEngine->updateUser(User(existingUser.userId(), existingUser.userName(), passwordHash, existingUser.status(),
                                existingUser.isAdmin(), properties, existingUser.createdUtcMillis(),
                                nowUtcMillis()));
    return true;
}

// Relies on sync() having made sure that the user of this name came from the directory, as it does
// not check that again.
void DirectoryServerUserSynchronizerUtil::syncUserPicture()
{
    const QString attributeName = m_fieldMapping.attributeName(UserPropertyKey::UserAvatar);
    // Without a mapping a stored picture is left alone. That differs from a mapped attribute the
    // entry lacks, which deletes the picture below.
    if (attributeName.isEmpty())
        return;
    // Looked up by name again because createOrUpdateUser() hands back no user, and a new one got
    // its id there.
    const User user = m_engine->userEngine()->findUserByUserName(m_userName);
    if (user.isNull())
        return;
    const LdapValues values = findLdapAttribute(m_ldapAttributes, attributeName).values();
    // Taken as raw bytes, not through firstValueText(), since decoding image data as UTF-8 would
    // corrupt it.
    const QByteArray imageData = values.isEmpty() ? QByteArray() : values.constFirst();
    UserPictureEngine *pictureEngine = m_engine->userPictureEngine();
    const UserPicture storedPicture = pictureEngine->findUserPictureByUserId(user.userId());
    if (imageData.isEmpty()) {
        // Only an existing picture is deleted, so that an entry without one writes nothing run after run.
        if (!storedPicture.isNull())
            pictureEngine->deleteUserPicture(user.userId());
        return;
    }
    // The bytes are compared in full, so a repeated run with the same image saves nothing.
    if (!storedPicture.isNull() && storedPicture.imageData() == imageData)
        return;
    const qint64 now = nowUtcMillis();
    pictureEngine->saveUserPicture(UserPicture(user.userId(), imageData, UserPictureProperties(), now, now));
}
