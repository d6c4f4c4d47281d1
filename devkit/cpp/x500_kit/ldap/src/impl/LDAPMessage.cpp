/*
 * Turns received content octets into the answer object of the right class, and composes the
 * content octets of messages to be written. Reading splits the content into message ID and
 * operation and looks up the operation's tag number in a table of factories. Writing goes through
 * envelopeContent, which asks the subclass for the operation's identifier and elements and puts
 * the ID in front.
 */
#include "LDAPMessage.h"

#include "Asn1Length.h"
#include "LDAPMessageAddResponse.h"
#include "LDAPMessageBindResponse.h"
#include "LDAPMessageCompareResponse.h"
#include "LDAPMessageDeleteResponse.h"
#include "LDAPMessageModifyDNResponse.h"
#include "LDAPMessageModifyResponse.h"
#include "LDAPMessageSearchResultDone.h"
#include "LDAPMessageSearchResultEntry.h"

#include <QDebug>

namespace ldap_impl {

namespace {

// At most this many octets of an unhandled operation go into its log line.
constexpr qsizetype kLdapLoggedOperationOctets = 256;

// Gives each answer class's constructor the same plain function signature, so that the table can
// hold it as a pointer.
template <typename Response>
std::unique_ptr<LDAPMessage> ldapResponseOf(int messageId, const Asn1ArgList &args)
{
    return std::make_unique<Response>(messageId, args);
}

using LdapResponseFactory = std::unique_ptr<LDAPMessage> (*)(int, const Asn1ArgList &);

struct LdapResponseKind
{
    int protocolOpType;
    LdapResponseFactory create;
};

// Holds answers only: a request type such as SearchRequest (3) arriving from the server is logged
// as unhandled. A new answer class needs a row here to be created.
constexpr LdapResponseKind kLdapResponseKinds[] = {
    {LDAPMessageBindResponse::ProtocolOpType, ldapResponseOf<LDAPMessageBindResponse>},
    {LDAPMessageSearchResultEntry::ProtocolOpType, ldapResponseOf<LDAPMessageSearchResultEntry>},
    {LDAPMessageSearchResultDone::ProtocolOpType, ldapResponseOf<LDAPMessageSearchResultDone>},
    {LDAPMessageModifyResponse::ProtocolOpType, ldapResponseOf<LDAPMessageModifyResponse>},
    {LDAPMessageAddResponse::ProtocolOpType, ldapResponseOf<LDAPMessageAddResponse>},
    {LDAPMessageDeleteResponse::ProtocolOpType, ldapResponseOf<LDAPMessageDeleteResponse>},
    {LDAPMessageModifyDNResponse::ProtocolOpType, ldapResponseOf<LDAPMessageModifyDNResponse>},
    {LDAPMessageCompareResponse::ProtocolOpType, ldapResponseOf<LDAPMessageCompareResponse>},
};

} // namespace

LDAPMessage::LDAPMessage(int protocolOpType, int messageId)
    : m_isNull(false), m_protocolOpType(protocolOpType), m_messageId(messageId)
{
}

LDAPMessage::~LDAPMessage() = default;

std::unique_ptr<LDAPMessage> LDAPMessage::createFromByteArray(const QByteArray &content)
{
    Asn1ArgList elements;
    int messageId = 0;
    Asn1Identifier identifier;
    Asn1ArgList args;
    if (!Asn1ArgList::fromByteArray(content, &elements) || !elements.getInteger(0, &messageId)
        || !elements.getContent(1, &identifier, &args))
        return nullptr;
    // The tag number names an operation only in the APPLICATION class; tag 1 of another class is
    // no BindResponse.
    if (identifier.tagClass() == int(Asn1TagClass::Application)) {
        for (const LdapResponseKind &kind : kLdapResponseKinds) {
            if (kind.protocolOpType == identifier.tagNumber())
                return kind.create(messageId, args);
        }
    }
    QByteArray operation;
    elements.getElement(1, true, &operation);
    // first needs a count within the size, hence the qMin: 1000 octets are cut to 256, 40 are
    // logged whole.
    qCritical().noquote() << "Unhandled LDAPMessage:"
                          << operation.first(qMin(operation.size(), kLdapLoggedOperationOctets)).toHex(' ');
    return nullptr;
}

QByteArray LDAPMessage::envelopeContent() const
{
    if (m_isNull)
        return QByteArray();
    return composeEnvelopeContent(protocolOpIdentifier(), protocolOpArgs().toByteArray());
}

Asn1Identifier LDAPMessage::protocolOpIdentifier() const
{
    return Asn1Identifier(Asn1TagClass::Application, true, m_protocolOpType);
}

// DeleteRequest (10) thus begins with 0x4A, where the constructed form would give 0x6A.
Asn1Identifier LDAPMessage::primitiveProtocolOpIdentifier() const
{
    return Asn1Identifier(Asn1TagClass::Application, false, m_protocolOpType);
}

// Restores the default values. Type -1 equals no ProtocolOpType, and ID -1 is never handed out by
// the client's counter, which starts at 1.
void LDAPMessage::makeNull()
{
    m_isNull = true;
    m_protocolOpType = -1;
    m_messageId = -1;
}

QByteArray LDAPMessage::composeEnvelopeContent(const Asn1Identifier &operation, QByteArrayView content) const
{
    Asn1ArgList envelope;
    // The message ID and the operation's identifier and length take at most 18 octets.
    envelope.reserve(18 + content.size(), 2);
    envelope.addInteger(m_messageId);
    envelope.addElement(operation, content);
    return envelope.toByteArray();
}

} // namespace ldap_impl
