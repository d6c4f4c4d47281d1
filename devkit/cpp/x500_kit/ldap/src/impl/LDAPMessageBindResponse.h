#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageBindResponse = LDAPResultResponseOf<LDAPMessage::BindResponse>;

} // namespace ldap_impl
