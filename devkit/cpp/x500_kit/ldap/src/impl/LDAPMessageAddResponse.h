#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageAddResponse = LDAPResultResponseOf<LDAPMessage::AddResponse>;

} // namespace ldap_impl
