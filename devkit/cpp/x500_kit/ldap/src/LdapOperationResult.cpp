/*
 * Passes the parent to QObject, which deletes the result with it.
 */
#include "LdapOperationResult.h"

LdapOperationResult::LdapOperationResult(QObject *parent) : QObject(parent) {}
