#pragma once

#include "LdapAttribute.h"
#include "settings/DirectoryFieldMapping.h"
#include "users/User.h"
#include "users/UserProperties.h"

#include <QList>
#include <QString>
#include <QStringList>

class Engine;

// Applies one directory entry to the user of the same (lower-cased) name: creates the user, or updates the profile
// fields and the picture of a user that came from the directory. A local account of that name is left as it is:
// a directory entry must not rewrite, say, a local administrator's recovery e-mail.
class DirectoryServerUserSynchronizerUtil
{
public:
    // passwordHash: a verifier, or a 40-hex password digest (see verifierToStore). The field mapping is read from
    // the engine.
    DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName, const QString &passwordHash,
                                        const QList<LdapAttribute> &ldapAttributes);
    // The same with the mapping handed in, for callers that apply many entries under one set of options.
    DirectoryServerUserSynchronizerUtil(Engine *engine, const QString &userName, const QString &passwordHash,
                                        const QList<LdapAttribute> &ldapAttributes,
                                        const DirectoryFieldMapping &fieldMapping);

    // False when the name is no valid user name, or belongs to a local account; both are logged.
    bool sync();

    static bool isSupportedUserName(const QString &userName);
    // The user-name attribute first, then the mapped attribute of every property key in ascending key order;
    // duplicates are kept.
    static QStringList ldapAttributeNames(Engine *engine);
    // The stored properties with every mapped field replaced from the attributes; a mapped attribute the entry
    // lacks clears its field.
    static UserProperties userPropertiesFromDirectory(const UserProperties &storedProperties,
                                                      const DirectoryFieldMapping &fieldMapping,
                                                      const QList<LdapAttribute> &ldapAttributes);
    // What to store for a handed hash: a verifier as it is; a password digest as the stored verifier when that
    // accepts it, else wrapped into a new verifier. For a digest this is Argon2id work: a caller on the main thread
    // runs it on PasswordVerifierThreadPool first and hands the result in.
    static QString verifierToStore(const QString &passwordHash, const QString &storedVerifier);
    // The first attribute of exactly that type; the null attribute when there is none.
    static LdapAttribute findLdapAttribute(const QList<LdapAttribute> &ldapAttributes, const QString &type);

private:
    bool createOrUpdateUser();
    void syncUserPicture();

    Engine *m_engine;
    QString m_userName;
    QString m_passwordHash;
    QList<LdapAttribute> m_ldapAttributes;
    DirectoryFieldMapping m_fieldMapping;
};
