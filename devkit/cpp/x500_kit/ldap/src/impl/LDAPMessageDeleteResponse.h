#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageDeleteResponse = LDAPResultResponseOf<LDAPMessage::DeleteResponse>;

} // namespace ldap_impl
