#pragma once

#include "LdapRequestState.h"
#include "LdapResult.h"
#include "LdapSearchParameters.h"
#include "LdapSearchResultEntry.h"

#include <QList>
#include <QObject>

class LdapClient;

// The answer to one search as it arrives. Done only when the server ended it with Success; any other end keeps
// the entries received and the server's result, and is Failed.
class LdapSearchResults : public QObject
{
    Q_OBJECT

public:
    const LdapSearchParameters &parameters() const { return m_parameters; }

    virtual LdapClient *client() const = 0;
    virtual const LdapRequestState &state() const = 0;
    virtual const QList<LdapSearchResultEntry> &entries() const = 0;
    // The result of the search's final answer; null until it arrived.
    virtual const LdapResult &result() const = 0;

signals:
    void stateChanged();

protected:
    LdapSearchResults(const LdapSearchParameters &parameters, QObject *parent);

private:
    LdapSearchParameters m_parameters;
};
