/*
 * Gives directory tests a temporary engine whose password hashing is turned down for as long as
 * the object lives, and expands the tests' short option struct into full DirectoryServerOptions
 * with one shared attribute mapping.
 */
#include "DirectoryTestEngine.h"

#include "ServerPropertyEngine.h"
#include "users/PasswordVerifier.h"

DirectoryTestEngine::DirectoryTestEngine()
{
    // The costs are static state of PasswordVerifier, so they hold for the whole process; they are
    // set before engine() is called so that anything hashed from there on uses them.
    PasswordVerifier::setCostParameters({8, 1, 1});
    m_engine.engine();
}

DirectoryTestEngine::~DirectoryTestEngine()
{
    // The engine is closed before the default costs return, and the reset keeps the low costs from
    // leaking into later tests of the same process.
    m_engine.close();
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

Engine *DirectoryTestEngine::engine()
{
    return &m_engine.engine();
}

void DirectoryTestEngine::setDirectoryServerOptions(const DirectoryServerOptions &options)
{
    m_engine.engine().serverPropertyEngine()->setDirectoryServerOptions(options);
}

DirectoryFieldMapping DirectoryTestEngine::fieldMapping()
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("givenName"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("sn"));
    mapping.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("displayName"));
    mapping.setAttributeName(UserPropertyKey::DateOfBirth, QStringLiteral("carLicense"));
    mapping.setAttributeName(UserPropertyKey::JobTitle, QStringLiteral("title"));
    mapping.setAttributeName(UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber"));
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto"));
    return mapping;
}

DirectoryServerOptions DirectoryTestOptions::toOptions() const
{
    return DirectoryServerOptions(isDirectoryServerEnabled, HostPort(QStringLiteral("127.0.0.1"), port), false, adminDn,
        adminPassword, baseDn, QStringLiteral("uid"), isUserSyncEnabled, syncIntervalMillis,
        DirectoryTestEngine::fieldMapping());
}
