#pragma once

#include "LdapAttribute.h"

// One change of a modify request: the operation as on the wire (0 add, 1 delete, 2 replace, not checked) and the
// attribute with the values it concerns.
class LdapModifyOption
{
public:
    enum Operation { Add = 0, Delete = 1, Replace = 2 };

    LdapModifyOption() = default;
    LdapModifyOption(int operation, const LdapAttribute &attribute);

    int operation() const { return m_operation; }
    LdapAttribute attribute() const { return m_attribute; }

    bool operator==(const LdapModifyOption &other) const = default;

private:
    int m_operation = Add;
    LdapAttribute m_attribute;
};
