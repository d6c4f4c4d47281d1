/*
 * Hashes the UTF-8 bytes of the application's names and the effective user's name into one hex
 * string, kept for the life of the process.
 */
#include "impl/InstanceKey.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace qtaux_network_impl {

const QString &InstanceKey::current()
{
    // The names are read on the first call only, so they must be set before it; changing them
    // later leaves the key as it was.
    static const QString key =
        forNames(QCoreApplication::applicationName(), QCoreApplication::organizationName(),
                 QCoreApplication::organizationDomain(), currentUserName());
    return key;
}

QString InstanceKey::forNames(const QString &applicationName, const QString &organizationName,
                              const QString &organizationDomain, const QString &userName)
{
    const QByteArray bytes =
        applicationName.toUtf8() + organizationName.toUtf8() + organizationDomain.toUtf8() + userName.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString InstanceKey::currentUserName()
{
    const long suggestedSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it states no limit, hence the 16384 bytes. The entry's strings lie in
    // this buffer, so the name must be copied out before returning.
    std::vector<char> buffer(suggestedSize > 0 ? size_t(suggestedSize) : 16384);
    passwd entry{};
    passwd *result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_name)
        return QString::fromLocal8Bit(result->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace qtaux_network_impl
