#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The values of one attribute, each a run of octets, in the order given or received.
using LdapValues = QList<QByteArray>;

// A copy of each value, in order: the form in which the request writers take them.
QList<QByteArray> ldapValuesToByteArrayList(const LdapValues &values);
// Each value decoded as UTF-8, invalid sequences replaced as Qt does; never fails.
QStringList ldapValuesToStringList(const LdapValues &values);
