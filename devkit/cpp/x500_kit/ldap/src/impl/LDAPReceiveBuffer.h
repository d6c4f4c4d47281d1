#pragma once

#include "LDAPMessageEnvelope.h"

#include <QByteArray>

namespace ldap_impl {

// The octets received from the directory, from which whole messages are cut one at a time by their own header
// (the SEQUENCE identifier and the length). Consumed octets are dropped only once they outgrow the unread rest,
// so cutting many messages out of one large segment stays linear.
class LDAPReceiveBuffer
{
public:
    // No answer this client reads comes near it; a larger length is taken for a broken stream.
    static constexpr quint32 MaxMessageSize = 16 * 1024 * 1024;

    enum class Status { Message, Incomplete, Malformed };

    void append(const QByteArray &octets);
    void clear();
    // The number of octets not yet cut.
    qint64 unreadSize() const { return m_data.size() - m_position; }

    // Message: *out holds the first message's content and its octets are consumed. Incomplete: header or content
    // has not fully arrived. Malformed: the unread octets do not start with a supported message header (not a
    // SEQUENCE, an indefinite or unsupported length, or a length over MaxMessageSize); nothing is consumed.
    Status take(LDAPMessageEnvelope *out);

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

} // namespace ldap_impl
