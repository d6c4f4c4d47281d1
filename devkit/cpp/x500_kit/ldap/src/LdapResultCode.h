#pragma once

#include <QString>

// The result code of an LDAP answer. Any number from the server is kept: a code this client does not know is
// named by its number, so that the answer is still delivered.
class LdapResultCode
{
public:
    enum Value {
        Success = 0,
        OperationsError = 1,
        ProtocolError = 2,
        TimeLimitExceeded = 3,
        SizeLimitExceeded = 4,
        CompareFalse = 5,
        CompareTrue = 6,
        AuthMethodNotSupported = 7,
        StrongerAuthRequired = 8,
        Referral = 10,
        AdminLimitExceeded = 11,
        UnavailableCriticalExtension = 12,
        ConfidentialityRequired = 13,
        SaslBindInProgress = 14,
        NoSuchAttribute = 16,
        UndefinedAttributeType = 17,
        InappropriateMatching = 18,
        ConstraintViolation = 19,
        AttributeOrValueExists = 20,
        InvalidAttributeSyntax = 21,
        NoSuchObject = 32,
        AliasProblem = 33,
        InvalidDNSyntax = 34,
        AliasDereferencingProblem = 36,
        InappropriateAuthentication = 48,
        InvalidCredentials = 49,
        InsufficientAccessRights = 50,
        Busy = 51,
        Unavailable = 52,
        UnwillingToPerform = 53,
        LoopDetect = 54,
        NamingViolation = 64,
        ObjectClassViolation = 65,
        NotAllowedOnNonLeaf = 66,
        NotAllowedOnRDN = 67,
        EntryAlreadyExists = 68,
        ObjectClassModsProhibited = 69,
        AffectsMultipleDSAs = 71,
        Other = 80,
    };

    LdapResultCode() = default;
    explicit LdapResultCode(int value) : m_value(value) {}

    // True and *out set for a code of the table; otherwise a Critical line and *out unchanged.
    static bool fromInt(int value, LdapResultCode *out);

    int value() const { return m_value; }
    bool isKnown() const;
    // The code's name; a code outside the table is named by its decimal number.
    QString name() const;
    // "Success (0)".
    QString toString() const;

    bool operator==(const LdapResultCode &other) const = default;

private:
    int m_value = Other;
};
