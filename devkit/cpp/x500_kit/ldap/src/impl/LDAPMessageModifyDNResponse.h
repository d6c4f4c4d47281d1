#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageModifyDNResponse = LDAPResultResponseOf<LDAPMessage::ModifyDNResponse>;

} // namespace ldap_impl
