#pragma once

#include "LDAPResultResponse.h"

namespace ldap_impl {

using LDAPMessageSearchResultDone = LDAPResultResponseOf<LDAPMessage::SearchResultDone>;

} // namespace ldap_impl
