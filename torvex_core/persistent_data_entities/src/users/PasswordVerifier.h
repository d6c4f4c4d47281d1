#pragma once

#include <QString>
#include <QtGlobal>

// The stored credential of a user: a salted, slow Argon2id verifier in PHC string form
// ("$argon2id$v=19$m=19456,t=2,p=1$<salt>$<hash>") computed over the password digest, so that a copied
// database is no list of logins. The digest (lowercase hex SHA-1 of the UTF-8 password) stays what clients,
// conversion, directory sync and the control link carry; it is wrapped into a verifier before it is stored.
class PasswordVerifier
{
public:
    // Argon2id costs of new verifiers; existing verifiers are checked with the costs written in them.
    struct CostParameters
    {
        quint32 memoryKiB = 19456;
        quint32 iterations = 2;
        quint32 parallelism = 1;

        bool operator==(const CostParameters &other) const = default;
    };

    static CostParameters costParameters();
    // Applies the configured costs (tests lower them). Costs Argon2 cannot use are logged and not applied.
    static bool setCostParameters(const CostParameters &parameters);

    // The lowercase hexadecimal SHA-1 of the password's UTF-8 bytes, without salt.
    static QString digestOf(const QString &password);
    // 40 lowercase hexadecimal digits.
    static bool isDigest(const QString &text);
    // Has the form of a verifier this class can check.
    static bool isVerifier(const QString &text);

    // A new verifier of the password, with a fresh salt on every call.
    static QString fromPassword(const QString &password);
    // Wraps a digest that arrives from elsewhere into a verifier; anything but a digest gives an empty text
    // and a Critical entry.
    static QString fromDigest(const QString &digest);

    // Accepts the password, or its digest, of the verifier. Refuses an empty candidate, the verifier text
    // itself, and anything when the verifier is damaged.
    static bool check(const QString &candidate, const QString &verifier);
    // Accepts only the digest of the verifier's password, in one Argon2 run: for a digest made here, which
    // cannot be a password itself.
    static bool checkDigest(const QString &digest, const QString &verifier);
};
