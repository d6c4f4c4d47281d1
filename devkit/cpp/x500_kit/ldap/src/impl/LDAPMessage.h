#pragma once

#include "Asn1ArgList.h"
#include "Asn1Identifier.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace ldap_impl {

// The base of every LDAP message: the message ID and the protocol operation, an APPLICATION-class element whose
// tag number is the operation's type. The default value is the null message (type and ID -1).
class LDAPMessage
{
public:
    enum ProtocolOpType {
        BindRequest = 0,
        BindResponse = 1,
        UnbindRequest = 2,
        SearchRequest = 3,
        SearchResultEntry = 4,
        SearchResultDone = 5,
        ModifyRequest = 6,
        ModifyResponse = 7,
        AddRequest = 8,
        AddResponse = 9,
        DeleteRequest = 10,
        DeleteResponse = 11,
        ModifyDNRequest = 12,
        ModifyDNResponse = 13,
        CompareRequest = 14,
        CompareResponse = 15,
    };

    LDAPMessage() = default;
    LDAPMessage(int protocolOpType, int messageId);
    virtual ~LDAPMessage();

    // The answer in the content octets of one received message, or none for content that is no readable message
    // and for an operation this client does not handle (logged). Controls after the operation are not read.
    static std::unique_ptr<LDAPMessage> createFromByteArray(const QByteArray &content);

    // The octets inside the envelope: the message ID, then the operation. Never a controls element.
    virtual QByteArray envelopeContent() const;
    virtual Asn1Identifier protocolOpIdentifier() const;
    // The elements inside the operation.
    virtual Asn1ArgList protocolOpArgs() const = 0;

    bool isNull() const { return m_isNull; }
    int protocolOpType() const { return m_protocolOpType; }
    int messageId() const { return m_messageId; }

protected:
    LDAPMessage(const LDAPMessage &) = default;
    LDAPMessage &operator=(const LDAPMessage &) = default;

    // The message ID element followed by the operation with the given identifier and content octets.
    QByteArray composeEnvelopeContent(const Asn1Identifier &operation, QByteArrayView content) const;
    // The identifier of an operation written primitive (delete and unbind).
    Asn1Identifier primitiveProtocolOpIdentifier() const;
    // Turns an answer whose body could not be read into the null message of its class.
    void makeNull();

private:
    bool m_isNull = true;
    int m_protocolOpType = -1;
    int m_messageId = -1;
};

} // namespace ldap_impl
