/*
 * Translates LDAP result codes between numbers and readable names. One table is the source for
 * everything here: converting an integer, asking whether a code is known and producing its text
 * all go through the same lookup. A code therefore counts as known exactly when it has a row in
 * the table.
 */
#include "LdapResultCode.h"

#include <QDebug>

namespace {

struct LdapResultCodeName
{
    int value;
    const char *name;
};

// A new enumerator needs a row here as well; without it fromInt refuses the number and name shows
// only digits.
constexpr LdapResultCodeName kLdapResultCodeNames[] = {
    {LdapResultCode::Success, "Success"},
    {LdapResultCode::OperationsError, "OperationsError"},
    {LdapResultCode::ProtocolError, "ProtocolError"},
    {LdapResultCode::TimeLimitExceeded, "TimeLimitExceeded"},
    {LdapResultCode::SizeLimitExceeded, "SizeLimitExceeded"},
    {LdapResultCode::CompareFalse, "CompareFalse"},
    {LdapResultCode::CompareTrue, "CompareTrue"},
    {LdapResultCode::AuthMethodNotSupported, "AuthMethodNotSupported"},
    {LdapResultCode::StrongerAuthRequired, "StrongerAuthRequired"},
    {LdapResultCode::Referral, "Referral"},
    {LdapResultCode::AdminLimitExceeded, "AdminLimitExceeded"},
    {LdapResultCode::UnavailableCriticalExtension, "UnavailableCriticalExtension"},
    {LdapResultCode::ConfidentialityRequired, "ConfidentialityRequired"},
    {LdapResultCode::SaslBindInProgress, "SaslBindInProgress"},
    {LdapResultCode::NoSuchAttribute, "NoSuchAttribute"},
    {LdapResultCode::UndefinedAttributeType, "UndefinedAttributeType"},
    {LdapResultCode::InappropriateMatching, "InappropriateMatching"},
    {LdapResultCode::ConstraintViolation, "ConstraintViolation"},
    {LdapResultCode::AttributeOrValueExists, "AttributeOrValueExists"},
    {LdapResultCode::InvalidAttributeSyntax, "InvalidAttributeSyntax"},
    {LdapResultCode::NoSuchObject, "NoSuchObject"},
    {LdapResultCode::AliasProblem, "AliasProblem"},
    {LdapResultCode::InvalidDNSyntax, "InvalidDNSyntax"},
    {LdapResultCode::AliasDereferencingProblem, "AliasDereferencingProblem"},
    {LdapResultCode::InappropriateAuthentication, "InappropriateAuthentication"},
    {LdapResultCode::InvalidCredentials, "InvalidCredentials"},
    {LdapResultCode::InsufficientAccessRights, "InsufficientAccessRights"},
    {LdapResultCode::Busy, "Busy"},
    {LdapResultCode::Unavailable, "Unavailable"},
    {LdapResultCode::UnwillingToPerform, "UnwillingToPerform"},
    {LdapResultCode::LoopDetect, "LoopDetect"},
    {LdapResultCode::NamingViolation, "NamingViolation"},
    {LdapResultCode::ObjectClassViolation, "ObjectClassViolation"},
    {LdapResultCode::NotAllowedOnNonLeaf, "NotAllowedOnNonLeaf"},
    {LdapResultCode::NotAllowedOnRDN, "NotAllowedOnRDN"},
    {LdapResultCode::EntryAlreadyExists, "EntryAlreadyExists"},
    {LdapResultCode::ObjectClassModsProhibited, "ObjectClassModsProhibited"},
    {LdapResultCode::AffectsMultipleDSAs, "AffectsMultipleDSAs"},
    {LdapResultCode::Other, "Other"},
};

// Scans the table from the start and returns nullptr for a number without a row. The name points
// to a string literal, so it stays valid for the whole run.
const char *ldapResultCodeName(int value)
{
    for (const LdapResultCodeName &entry : kLdapResultCodeNames) {
        if (entry.value == value)
            return entry.name;
    }
    return nullptr;
}

} // namespace

// Writes to out only when the number is listed; on failure out keeps its earlier value and the
// number is logged, so callers must check the return value before using out.
bool LdapResultCode::fromInt(int value, LdapResultCode *out)
{
    if (!ldapResultCodeName(value)) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *out = LdapResultCode(value);
    return true;
}

bool LdapResultCode::isKnown() const
{
    return ldapResultCodeName(m_value) != nullptr;
}

// Falls back to the decimal number for a code without a row, so the text is never empty.
QString LdapResultCode::name() const
{
    const char *name = ldapResultCodeName(m_value);
    return name ? QString::fromLatin1(name) : QString::number(m_value);
}

// Keeps the number beside the name: success gives "Success (0)", and an unlisted 9999 would give
// "9999 (9999)".
QString LdapResultCode::toString() const
{
    return name() + QStringLiteral(" (") + QString::number(m_value) + QLatin1Char(')');
}
