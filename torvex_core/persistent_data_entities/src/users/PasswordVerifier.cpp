/*
 * Turns passwords or their SHA-1 digests into Argon2id strings and checks candidates against such
 * strings. Both ways of making one end in hashDigest and both ways of checking end in
 * verifyDigest, so Argon2 works on the 40 characters of a digest and not on the password text. A
 * stored text must pass verifierPattern and the cost bounds before it reaches Argon2. The current
 * costs are the only changing state shared between calls; they shape new verifiers, while a check
 * takes its costs from the stored text.
 */
#include "users/PasswordVerifier.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <argon2.h>

#include <array>

namespace {

// In unpadded Base64 these sizes take 22 characters for the salt and 43 for the hash.
// verifierPattern asks for at least 11 of each, the length of 8 bytes, so verifiers with other
// sizes still match.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// Upper bounds for the costs read from a stored verifier, so that a damaged row cannot make a login
// allocate gigabytes or spin for minutes.
constexpr quint64 kMaxMemoryKiB = 1024 * 1024;
constexpr quint64 kMaxIterations = 100;
constexpr quint64 kMaxParallelism = 64;

// Guards s_costParameters. Getter and setter copy the whole struct under the lock, so a hash never
// mixes the memory of one setting with the iterations of another.
QMutex s_costMutex;
PasswordVerifier::CostParameters s_costParameters;

// Argon2 needs at least 8 KiB per lane: 4 lanes need memoryKiB of 32 or more. The parallelism
// bound stands before the product because it keeps 8 * parallelism at 512 or less, so the product
// cannot overflow.
bool isUsable(const PasswordVerifier::CostParameters &parameters)
{
    return parameters.iterations >= ARGON2_MIN_TIME && parameters.iterations <= kMaxIterations
        && parameters.parallelism >= ARGON2_MIN_LANES && parameters.parallelism <= kMaxParallelism
        && parameters.memoryKiB >= 8 * parameters.parallelism && parameters.memoryKiB <= kMaxMemoryKiB;
}

// Compiled once, on the first call; the initialization of a local static is thread-safe. Groups 1
// to 3 are memory, iterations and parallelism, and ten digits at most always fit into a quint64.
const QRegularExpression &verifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,10})\\$[A-Za-z0-9+/]{11,}\\$[A-Za-z0-9+/]{11,}$"));
    return pattern;
}

// Fills the costs before the lower bounds are checked, so the result counts only when true is
// returned: with t=0 it is written and the call still fails.
bool parseCosts(const QString &verifier, PasswordVerifier::CostParameters *parameters)
{
    const QRegularExpressionMatch match = verifierPattern().match(verifier);
    if (!match.hasMatch())
        return false;
    const quint64 memory = match.captured(1).toULongLong();
    const quint64 iterations = match.captured(2).toULongLong();
    const quint64 parallelism = match.captured(3).toULongLong();
    // The upper bounds are checked on 64 bits, before narrowing. Otherwise t=4294967298 would wrap
    // to 2 and pass as a normal cost.
    if (memory > kMaxMemoryKiB || iterations > kMaxIterations || parallelism > kMaxParallelism)
        return false;
    *parameters = {quint32(memory), quint32(iterations), quint32(parallelism)};
    return isUsable(*parameters);
}

// Runs in time that depends on the lengths only, so a comparison does not tell how much of a secret matched.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Takes one snapshot of the costs, so the buffer length and the hash call agree even when another
// thread sets new costs in between. An Argon2 failure, such as too little memory, is logged and
// gives an empty text that callers must not store.
QString hashDigest(const QString &digest)
{
    const PasswordVerifier::CostParameters costs = PasswordVerifier::costParameters();
    // Four quint32 make the 16 salt bytes, filled from the system's random source.
    std::array<quint32, kSaltBytes / sizeof(quint32)> salt;
    QRandomGenerator::system()->fillRange(salt.data(), qsizetype(salt.size()));
    const QByteArray input = digest.toLatin1();
    // The length from argon2_encodedlen includes the terminating zero, which is where fromLatin1
    // stops below.
    QByteArray encoded(qsizetype(argon2_encodedlen(costs.iterations, costs.memoryKiB, costs.parallelism, kSaltBytes,
                                                   kHashBytes, Argon2_id)),
                       '\0');
    const int result = argon2id_hash_encoded(costs.iterations, costs.memoryKiB, costs.parallelism, input.constData(),
                                             size_t(input.size()), salt.data(), kSaltBytes, kHashBytes,
                                             encoded.data(), size_t(encoded.size()));
    if (result != ARGON2_OK) {
        qCritical() << "argon2id_hash_encoded failed:" << argon2_error_message(result);
        return {};
    }
    return QString::fromLatin1(encoded.constData());
}

// Argon2 reads costs, salt and expected hash from the verifier text. A mismatch is the normal
// outcome of a wrong password and stays out of the log; other errors are logged and also count as
// a refusal.
bool verifyDigest(const QByteArray &verifier, const QString &digest)
{
    const QByteArray input = digest.toLatin1();
    const int result = argon2id_verify(verifier.constData(), input.constData(), size_t(input.size()));
    if (result == ARGON2_OK)
        return true;
    if (result != ARGON2_VERIFY_MISMATCH)
        qCritical() << "argon2id_verify failed:" << argon2_error_message(result);
    return false;
}

} // namespace

PasswordVerifier::CostParameters PasswordVerifier::costParameters()
{
    QMutexLocker locker(&s_costMutex);
    return s_costParameters;
}

bool PasswordVerifier::setCostParameters(const CostParameters &parameters)
{
    // Checked before anything is assigned, so refused costs leave the previous ones in force.
    if (!isUsable(parameters)) {
        qCritical().noquote() << QStringLiteral("Unusable Argon2id costs: m=%1,t=%2,p=%3")
                                     .arg(parameters.memoryKiB)
                                     .arg(parameters.iterations)
                                     .arg(parameters.parallelism);
        return false;
    }
    QMutexLocker locker(&s_costMutex);
    s_costParameters = parameters;
    return true;
}

QString PasswordVerifier::digestOf(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Upper case is refused because digestOf writes lower case and Argon2 compares exact bytes: "AB"
// and "ab" would give different hashes.
bool PasswordVerifier::isDigest(const QString &text)
{
    if (text.size() != 40)
        return false;
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

bool PasswordVerifier::isVerifier(const QString &text)
{
    CostParameters costs;
    return parseCosts(text, &costs);
}

QString PasswordVerifier::fromPassword(const QString &password)
{
    return hashDigest(digestOf(password));
}

QString PasswordVerifier::fromDigest(const QString &digest)
{
    if (!isDigest(digest)) {
        qCritical() << "Not a password digest; digest.length():" << digest.length();
        return {};
    }
    return hashDigest(digest);
}

bool PasswordVerifier::check(const QString &candidate, const QString &verifier)
{
    if (candidate.isEmpty())
        return false;
    if (!isVerifier(verifier)) {
        qCritical() << "Stored password hash is no verifier; verifier.length():" << verifier.length();
        return false;
    }
    // The pattern admits ASCII only, so the Latin-1 conversion loses nothing.
    const QByteArray verifierBytes = verifier.toLatin1();
    if (constantTimeEquals(candidate.toUtf8(), verifierBytes))
        return false;
    // A candidate of 40 hex digits may be the digest a client sent or a password that happens to look like one.
    if (isDigest(candidate) && verifyDigest(verifierBytes, candidate))
        return true;
    // Reached by every candidate not already accepted as a digest. One in digest form that fails
    // both ways costs two Argon2 runs, any other candidate one.
    return verifyDigest(verifierBytes, digestOf(candidate));
}

bool PasswordVerifier::checkDigest(const QString &digest, const QString &verifier)
{
    // Unlike fromDigest, a text that is no digest is refused here without a log entry.
    if (!isDigest(digest))
        return false;
    if (!isVerifier(verifier)) {
        qCritical() << "Stored password hash is no verifier; verifier.length():" << verifier.length();
        return false;
    }
    return verifyDigest(verifier.toLatin1(), digest);
}
