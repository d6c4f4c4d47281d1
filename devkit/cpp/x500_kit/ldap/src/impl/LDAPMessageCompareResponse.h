#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageCompareResponse = LDAPResultResponseOf<LDAPMessage::CompareResponse>;

} // namespace ldap_impl
