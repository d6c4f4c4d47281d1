#pragma once

#include "LdapRequestState.h"
#include "LdapResult.h"

#include <QObject>

class LdapClient;

// The answer to one add, delete, compare, modify DN or modify. Done whenever the server answered, whatever the
// code (a compare answers CompareFalse or CompareTrue).
class LdapOperationResult : public QObject
{
    Q_OBJECT

public:
    virtual LdapClient *client() const = 0;
    virtual const LdapRequestState &state() const = 0;
    // Null until the answer arrived.
    virtual const LdapResult &result() const = 0;

signals:
    void stateChanged();

protected:
    explicit LdapOperationResult(QObject *parent);
};
