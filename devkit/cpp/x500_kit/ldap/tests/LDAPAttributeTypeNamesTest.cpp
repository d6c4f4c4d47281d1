/*
 * Checks that the text of an attribute type is shared when the same type is read again, and that
 * types which are too long or too many to keep are still read correctly.
 */
#include "impl/LDAPAttributeTypeNames.h"

#include <gtest/gtest.h>

#include <QByteArray>

using ldap_impl::LDAPAttributeTypeNames;

namespace {

TEST(LDAPAttributeTypeNamesTest, RepeatedTypesShareOneText)
{
    const QString first = LDAPAttributeTypeNames::name("givenName");
    const QString again = LDAPAttributeTypeNames::name(QByteArray("givenName"));
    EXPECT_EQ(again, QStringLiteral("givenName"));
    // Equal data pointers prove the sharing; equal text alone would also hold for two separate
    // copies.
    EXPECT_EQ(again.constData(), first.constData());
    EXPECT_EQ(LDAPAttributeTypeNames::name("givenname"), QStringLiteral("givenname"));
    EXPECT_EQ(LDAPAttributeTypeNames::name("cn\xc3\xa9"), QString::fromUtf8("cn\xc3\xa9"));
    EXPECT_EQ(LDAPAttributeTypeNames::name(""), QString());
}

TEST(LDAPAttributeTypeNamesTest, TypesBeyondWhatIsKeptAreStillRead)
{
    const QString kept = LDAPAttributeTypeNames::name("mail");
    const QByteArray longType(LDAPAttributeTypeNames::MaxKeptSize + 1, 'l');
    EXPECT_EQ(LDAPAttributeTypeNames::name(longType), QString::fromLatin1(longType));
    EXPECT_NE(LDAPAttributeTypeNames::name(longType).constData(), LDAPAttributeTypeNames::name(longType).constData());
    for (int index = 0; index < 2 * LDAPAttributeTypeNames::MaxKept; ++index) {
        const QByteArray type = "type" + QByteArray::number(index);
        ASSERT_EQ(LDAPAttributeTypeNames::name(type), QString::fromLatin1(type)) << index;
    }
    // Reading twice as many types as are kept has not pushed mail out: its text is still the one
    // from the start.
    EXPECT_EQ(LDAPAttributeTypeNames::name("mail").constData(), kept.constData());
}

} // namespace
