#pragma once

#include <QString>

// One test user of an empty database: the name it logs in with, its password and the name shown to people.
class InitialTestUserSettings
{
public:
    bool operator==(const InitialTestUserSettings &other) const = default;
    // The password appears only as its length.
    QString toString() const;

    QString m_userName;
    QString m_password;
    QString m_displayName;
};
