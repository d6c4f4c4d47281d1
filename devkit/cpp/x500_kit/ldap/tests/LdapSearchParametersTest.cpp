/*
 * Checks how search parameters store what they are given: negative limits become 0, the other
 * fields come back unchanged, and copies share one filter object. The limits run as a table of
 * cases, the sharing is shown by a filter that counts its destruction, and a last test pins the
 * type numbers of two filters.
 */
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchParameters.h"
#include "LdapSearchPresentFilter.h"

#include <gtest/gtest.h>

namespace {

// One row holds the two limits passed to the constructor, then the two the getters must return.
struct LimitsCase
{
    int sizeLimit;
    int timeLimit;
    int storedSizeLimit;
    int storedTimeLimit;
};

class LdapSearchParametersLimitsTest : public testing::TestWithParam<LimitsCase>
{
};

TEST_P(LdapSearchParametersLimitsTest, StoresNegativeLimitsAsNoLimit)
{
    const LimitsCase &row = GetParam();
    const LdapSearchParameters parameters(QStringLiteral("dc=x"), LdapSearchScope::SingleLevel,
                                          LdapDerefAliases::DerefFindingBaseObj, row.sizeLimit, row.timeLimit, true,
                                          {}, {QStringLiteral("cn")});
    EXPECT_EQ(parameters.sizeLimit(), row.storedSizeLimit);
    EXPECT_EQ(parameters.timeLimit(), row.storedTimeLimit);
    EXPECT_EQ(parameters.baseDn(), QStringLiteral("dc=x"));
    // Plain numbers instead of the enumerators, so that renumbering an enum fails here:
    // SingleLevel is 1 and DerefFindingBaseObj is 2 in the protocol.
    EXPECT_EQ(parameters.scope(), 1);
    EXPECT_EQ(parameters.derefAliases(), 2);
    EXPECT_TRUE(parameters.typesOnly());
    EXPECT_EQ(parameters.attributes(), QStringList{QStringLiteral("cn")});
}

// The row with the smallest int and 1 must store 0 and 1, which shows that each limit is clamped
// on its own; the largest int passes unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, LdapSearchParametersLimitsTest,
                         testing::Values(LimitsCase{-5, -1, 0, 0}, LimitsCase{10, 8, 10, 8}, LimitsCase{0, 0, 0, 0},
                                         LimitsCase{std::numeric_limits<int>::min(), 1, 0, 1},
                                         LimitsCase{std::numeric_limits<int>::max(), 0,
                                                    std::numeric_limits<int>::max(), 0}));

// Counts its own destruction, to show when the last copy of the parameters lets the filter go.
class CountedFilter : public LdapSearchPresentFilter
{
public:
    explicit CountedFilter(int *destroyed) : LdapSearchPresentFilter(QStringLiteral("uid")), m_destroyed(destroyed) {}
    ~CountedFilter() override { ++*m_destroyed; }

private:
    // Not owned: the counter must outlive the last holder of the filter, since the destructor
    // writes through it.
    int *m_destroyed;
};

TEST(LdapSearchParametersTest, CopiesShareOneFilterUntilTheLastGoes)
{
    int destroyed = 0;
    // Kept only to compare addresses; the shared pointer made below owns the filter, so it must
    // not be deleted here.
    auto *filter = new CountedFilter(&destroyed);
    auto original = std::make_unique<LdapSearchParameters>(QStringLiteral("dc=x"), LdapSearchScope::BaseObject,
                                                           LdapDerefAliases::NeverDerefAliases, 0, 0, false,
                                                           QSharedPointer<LdapSearchFilter>(filter), QStringList());
    auto copy = std::make_unique<LdapSearchParameters>(*original);
    EXPECT_EQ(copy->filter().data(), filter);
    EXPECT_EQ(original->filter().data(), filter);

    // The copy is now the only holder, so the counter stays at 0 and the filter still answers;
    // resetting the copy as well brings it to 1.
    original.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(copy->filter()->type(), LdapSearchFilter::Present);
    copy.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(LdapSearchParametersTest, FiltersCarryTheirWireType)
{
    const LdapSearchEqualityMatchFilter equality(QStringLiteral("uid"), QByteArray("\xc3\xa9"));
    // The number is the filter's choice tag in the LDAP protocol: 3 for an equality match, 7 for a
    // presence test.
    EXPECT_EQ(equality.type(), 3);
    EXPECT_EQ(equality.attributeDesc(), QStringLiteral("uid"));
    EXPECT_EQ(equality.assertionValue(), QByteArray("\xc3\xa9"));
    EXPECT_EQ(LdapSearchPresentFilter(QStringLiteral("mail")).type(), 7);
}

} // namespace
