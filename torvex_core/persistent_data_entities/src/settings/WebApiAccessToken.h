#pragma once

#include <QByteArray>
#include <QtGlobal>

// One user's Web API bearer token as the server keeps it: only the SHA-1 digest of the secret the client holds.
class WebApiAccessToken
{
public:
    static constexpr int SecretSize = 16;

    WebApiAccessToken() = default;
    WebApiAccessToken(qint64 userId, qint64 expireUtcInMillis, const QByteArray &tokenHash);

    // A fresh token without expiry for the user; the secret to hand to the client goes to secretOut and is
    // kept nowhere else.
    static WebApiAccessToken renewed(qint64 userId, QByteArray *secretOut);
    // The digest under which a presented secret is stored and looked up.
    static QByteArray digestOf(const QByteArray &secret);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }
    const QByteArray &tokenHash() const { return m_tokenHash; }

    // Damaged or empty bytes give the null token and one Critical entry "Wrong args".
    static WebApiAccessToken fromByteArray(const QByteArray &bytes);
    // The null token writes no bytes.
    QByteArray toByteArray() const;

private:
    bool m_isNull = true;
    qint64 m_userId = -1;
    qint64 m_expireUtcInMillis = -1;
    QByteArray m_tokenHash;
};
