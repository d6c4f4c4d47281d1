#pragma once

#include "settings/WebApiAccessToken.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QtGlobal>

// Every user's Web API token, at most one per user, with the lookup of the owner of a presented digest.
class WebApiAccessTokens
{
public:
    // False, with one Critical entry "Wrong args" and the target untouched, when the list itself is damaged;
    // a damaged token inside a valid list is dropped.
    static bool fromByteArray(const QByteArray &bytes, WebApiAccessTokens *out);
    // Empty when reading fails.
    static WebApiAccessTokens fromByteArray(const QByteArray &bytes);

    // Adds or replaces the owner's token; the replaced digest no longer finds the owner.
    void insert(const WebApiAccessToken &token);
    // The owner of the digest, or -1 when no unexpired token has it.
    qint64 userIdByToken(const QByteArray &tokenHash) const;

    int count() const { return int(m_userIdToTokenMap.size()); }

    QByteArray toByteArray() const;
    // Only the number of tokens: no user id or digest.
    QString toString() const;

private:
    QMap<qint64, WebApiAccessToken> m_userIdToTokenMap;
    QHash<QByteArray, qint64> m_tokenToUserIdMap;
};
