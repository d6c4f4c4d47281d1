/*
 * Builds one change from an operation number and an attribute.
 */
#include "LdapModifyOption.h"

LdapModifyOption::LdapModifyOption(int operation, const LdapAttribute &attribute)
    : m_operation(operation), m_attribute(attribute)
{
}
