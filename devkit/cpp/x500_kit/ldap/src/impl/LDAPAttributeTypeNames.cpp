#include "LDAPAttributeTypeNames.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace ldap_impl {

namespace {

struct LdapKeptTypeNames
{
    QList<std::pair<QByteArray, QString>> names;
    // Where the search starts: entries list their attributes in the same order, so the next type is usually the
    // one after the last found.
    qsizetype next = 0;
};

} // namespace

QString LDAPAttributeTypeNames::name(QByteArrayView octets)
{
    thread_local LdapKeptTypeNames kept;
    const qsizetype count = kept.names.size();
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype index = (kept.next + step) % count;
        if (kept.names.at(index).first == octets) {
            kept.next = (index + 1) % count;
            return kept.names.at(index).second;
        }
    }
    const QString text = QString::fromUtf8(octets);
    if (count < MaxKept && octets.size() <= MaxKeptSize)
        kept.names.append({octets.toByteArray(), text});
    return text;
}

} // namespace ldap_impl
