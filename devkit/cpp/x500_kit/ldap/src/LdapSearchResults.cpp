/*
 * Copies the search parameters; state, entries and result come from subclasses.
 */
#include "LdapSearchResults.h"

LdapSearchResults::LdapSearchResults(const LdapSearchParameters &parameters, QObject *parent)
    : QObject(parent), m_parameters(parameters)
{
}
