/*
 * Checks the conversion of raw attribute values to text and bytes, and that attributes and entries
 * are null only when default constructed.
 */
#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapSearchResultEntry.h"
#include "LdapValues.h"

#include <gtest/gtest.h>

namespace {

TEST(LdapValuesTest, DecodesUtf8WithQtsReplacement)
{
    // The second value is one character in two bytes; the third ends in 0xff, a byte that never
    // occurs in valid UTF-8.
    const LdapValues values = {QByteArray("abc"), QByteArray("\xc3\xa9"), QByteArray("a\xff")};
    EXPECT_EQ(ldapValuesToStringList(values),
              (QStringList{QStringLiteral("abc"), QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("a\xff")}));
    // The bad byte becomes one replacement character and the "a" before it survives, so the value
    // is neither dropped nor cut short.
    EXPECT_EQ(ldapValuesToStringList(values).at(2), QStringLiteral("a") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(ldapValuesToByteArrayList(values), values);
    EXPECT_TRUE(ldapValuesToStringList({}).isEmpty());
}

TEST(LdapValuesTest, NullOnlyWhenDefaultConstructed)
{
    EXPECT_TRUE(LdapAttribute().isNull());
    EXPECT_TRUE(LdapAttribute().type().isEmpty());
    EXPECT_TRUE(LdapAttribute().values().isEmpty());
    // A type without values is still not null: null means never filled, not empty.
    EXPECT_FALSE(LdapAttribute(QStringLiteral("sn"), {}).isNull());

    EXPECT_TRUE(LdapSearchResultEntry().isNull());
    EXPECT_TRUE(LdapSearchResultEntry().objectName().isEmpty());
    EXPECT_TRUE(LdapSearchResultEntry().attributes().isEmpty());
    const LdapSearchResultEntry entry(QStringLiteral("cn=x"), {LdapAttribute(QStringLiteral("sn"), {"y"})});
    EXPECT_FALSE(entry.isNull());
    EXPECT_EQ(entry.attributes().value(0).values(), LdapValues{"y"});

    const LdapModifyOption option(LdapModifyOption::Replace, LdapAttribute(QStringLiteral("sn"), {"y"}));
    EXPECT_EQ(option.operation(), 2);
    EXPECT_EQ(option.attribute().type(), QStringLiteral("sn"));
}

} // namespace
