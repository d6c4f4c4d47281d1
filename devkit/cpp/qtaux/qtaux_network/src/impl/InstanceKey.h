#pragma once

#include <QString>

namespace qtaux_network_impl {

// The name that the processes of one user and one program share: the SHA-1 of the application name,
// organisation name, organisation domain and user name, in 40 lowercase hex digits, so that it is a safe
// file name.
class InstanceKey
{
public:
    InstanceKey() = delete;

    // The key of this process, computed once from the application's names and the effective user.
    static const QString &current();
    static QString forNames(const QString &applicationName, const QString &organizationName,
                            const QString &organizationDomain, const QString &userName);
    // The effective user's login name, or $USER when the user database has none.
    static QString currentUserName();
};

} // namespace qtaux_network_impl
