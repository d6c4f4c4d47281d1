/*
 * Turns the JSON text of the accounts file into a settings object, or into a null one with a
 * message that names the fault. fromJson checks from the outside in: the syntax, the root object,
 * the administrator, then the optional list of test users, with readTexts taking the fields of
 * each account. The first fault ends the reading. Only the form is checked here, so an empty user
 * name or password passes.
 */
#include "InitialAccountsSettings.h"

#include "prime/DebugStringBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

constexpr qsizetype TestUserCount = 2;

// Reads the text fields of one account object in the order of names; false, with the fault, when the value
// is no object or a field is missing or not a text.
bool readTexts(const QJsonValue &value, const QString &label, const QList<QLatin1String> &names,
               QList<QString *> targets, QString *errorText)
{
    // A key absent from the parent gives an undefined value, which is no object either, so a
    // missing account is reported here too.
    if (!value.isObject()) {
        *errorText = label + QStringLiteral(" is not an object.");
        return false;
    }
    const QJsonObject object = value.toObject();
    // names[i] is stored through targets[i], so both lists need the same length and order. Fields
    // before a faulty one are already written when this fails, so the caller must drop the result.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QJsonValue field = object.value(names[i]);
        if (!field.isString()) {
            *errorText = label + QLatin1Char('.') + names[i] + QStringLiteral(" is missing or not a text.");
            return false;
        }
        *targets[i] = field.toString();
    }
    return true;
}

} // namespace

InitialAccountsSettings InitialAccountsSettings::fromJson(const QByteArray &json, QString *errorText)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *errorText = QStringLiteral("Not JSON: %1 at offset %2.").arg(parseError.errorString()).arg(parseError.offset);
        return {};
    }
    if (!document.isObject()) {
        *errorText = QStringLiteral("The document is not an object.");
        return {};
    }
    const QJsonObject root = document.object();

    // This object stays null until the last line. Each fault returns a fresh one, so half-read
    // accounts never reach the caller.
    InitialAccountsSettings settings;
    if (!readTexts(root.value(QLatin1String("administrator")), QStringLiteral("administrator"),
                   {QLatin1String("user_name"), QLatin1String("nickname"), QLatin1String("password")},
                   {&settings.m_administratorUserName, &settings.m_administratorNickname,
                    &settings.m_administratorPassword},
                   errorText)) {
        return {};
    }

    const QJsonValue testUsers = root.value(QLatin1String("test_users"));
    // Only an absent key is skipped: "test_users": null is defined but no array, and is refused.
    if (!testUsers.isUndefined()) {
        if (!testUsers.isArray()) {
            *errorText = QStringLiteral("test_users is not a list.");
            return {};
        }
        const QJsonArray entries = testUsers.toArray();
        // The code that creates the accounts reads entries 0 and 1 of a list that is not empty, so
        // a single entry must not get through.
        if (!entries.isEmpty() && entries.size() != TestUserCount) {
            *errorText = QStringLiteral("test_users holds %1 entries, not 0 or 2.").arg(entries.size());
            return {};
        }
        for (qsizetype i = 0; i < entries.size(); ++i) {
            InitialTestUserSettings user;
            // The index in the label counts from 0: a fault in the second user's password reads
            // "test_users[1].password is missing or not a text."
            if (!readTexts(entries[i], QStringLiteral("test_users[%1]").arg(i),
                           {QLatin1String("user_name"), QLatin1String("display_name"), QLatin1String("password")},
                           {&user.m_userName, &user.m_displayName, &user.m_password}, errorText)) {
                return {};
            }
            settings.m_testUsers.append(user);
        }
    }
    settings.m_isNull = false;
    return settings;
}

QString InitialAccountsSettings::toString() const
{
    DebugStringBuilder builder(QStringLiteral("InitialAccountsSettings"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_administratorUserName"), m_administratorUserName);
    builder.addInt(QStringLiteral("m_administratorPassword.length()"), int(m_administratorPassword.length()));
    builder.add(QStringLiteral("m_administratorNickname"), m_administratorNickname);
    QStringList testUsers;
    for (const InitialTestUserSettings &user : m_testUsers)
        testUsers.append(user.toString());
    builder.add(QStringLiteral("m_testUsers"), QLatin1Char('[') + testUsers.join(QStringLiteral(", ")) + QLatin1Char(']'));
    return builder.toString();
}
