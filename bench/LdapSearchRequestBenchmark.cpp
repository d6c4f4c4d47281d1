/*
 * Times turning an LDAP search request with twenty attributes into bytes. The search parameters
 * are built once; each round makes a request from them, wraps it in an envelope and serialises it,
 * with no connection involved.
 */
#include "LdapSearchEqualityMatchFilter.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageSearchRequest.h"

#include <benchmark/benchmark.h>

// The directory synchronisation writes one search with the attributes it maps to a user.
static void BM_WriteSearchRequestTwentyAttributes(benchmark::State &state)
{
    QStringList attributes;
    for (int i = 0; i < 20; ++i)
        attributes.append(QStringLiteral("attributeName%1").arg(i));
    const LdapSearchParameters parameters(
        QStringLiteral("ou=people,dc=example,dc=org"), LdapSearchScope::WholeSubtree,
        LdapDerefAliases::NeverDerefAliases, 0, 30, false,
        QSharedPointer<LdapSearchFilter>(new LdapSearchEqualityMatchFilter(QStringLiteral("uid"), "someone")),
        attributes);
    // Rises each round as on a real connection. In BER the number takes one octet up to 127 and
    // two from 128.
    int messageId = 1;
    for (auto _ : state) {
        const ldap_impl::LDAPMessageSearchRequest request(messageId++, parameters);
        benchmark::DoNotOptimize(ldap_impl::LDAPMessageEnvelope::fromMessage(request).toByteArray());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteSearchRequestTwentyAttributes);

BENCHMARK_MAIN();
