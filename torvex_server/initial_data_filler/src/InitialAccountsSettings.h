#pragma once

#include "InitialTestUserSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The accounts that the start-up creates in an empty database: the administrator and none or two test users.
// None of them is built into the server; they come from an accounts file that the operator writes.
class InitialAccountsSettings
{
public:
    // The accounts file's form:
    //   {"administrator": {"user_name": .., "nickname": .., "password": ..},
    //    "test_users": [{"user_name": .., "display_name": .., "password": ..}, ..]}
    // "test_users" may be left out; it holds no or two entries. Every field is a text. On a fault the
    // result is null and errorText names the fault without quoting the file.
    static InitialAccountsSettings fromJson(const QByteArray &json, QString *errorText);

    bool isNull() const { return m_isNull; }
    bool operator==(const InitialAccountsSettings &other) const = default;
    // Passwords appear only as their lengths.
    QString toString() const;

    bool m_isNull = true;
    QString m_administratorUserName;
    QString m_administratorPassword;
    QString m_administratorNickname;
    QList<InitialTestUserSettings> m_testUsers;
};
