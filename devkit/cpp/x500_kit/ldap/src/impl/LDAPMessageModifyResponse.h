#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageModifyResponse = LDAPResultResponseOf<LDAPMessage::ModifyResponse>;

} // namespace ldap_impl
