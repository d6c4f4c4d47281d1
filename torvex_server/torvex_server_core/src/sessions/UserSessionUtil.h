#pragma once

#include "enums/ClientType.h"
#include "values/UserSessionInfo.h"

#include <QByteArray>
#include <QtGlobal>

class QHostAddress;
class UserSession;
class UserSessionTimeouts;

// A fresh session id: 32 bytes from the system's secure generator.
QByteArray newUserSessionId();

// UserSessionTimeouts::NoTimeout for a kind that never expires.
qint64 userSessionTimeoutInMillis(ClientType clientType, const UserSessionTimeouts &timeouts);

// The address as a 32-bit IPv4 value, an IPv4-mapped IPv6 address included; 0 when it has no IPv4 form.
quint32 ipV4AddressOf(const QHostAddress &address);

// The session as its user's clients see it; the address is that of its most recently bound connection.
UserSessionInfo userSessionInfo(const UserSession *session);

// Hands the session's current UDP key to its most recently bound connection only; nothing without one.
void sendUdpCryptKeyChangedEvent(const UserSession *session);
