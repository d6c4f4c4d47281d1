#include "Asn1ArgList.h"
#include "Asn1Identifier.h"
#include "Asn1Length.h"
#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "impl/LDAPClientImpl.h"
#include "impl/LDAPMessageEnvelope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

// The directory synchronisation reads every user of a directory as search result entries. Each message is cut from
// the receive buffer, built and delivered on a turn of its own; the cost per message must not grow with the size of
// the answer.
namespace {

using ldap_impl::LDAPClientImpl;

constexpr int kSearchMessageId = 2;
constexpr qsizetype kSegmentSize = 64 * 1024;

QByteArray protocolOp(int type, const Asn1ArgList &args)
{
    const QByteArray content = args.toByteArray();
    return Asn1Identifier(Asn1TagClass::Application, true, type).toByteArray()
        + Asn1Length(quint32(content.size())).toByteArray() + content;
}

QByteArray ldapMessage(int messageId, int type, const Asn1ArgList &args)
{
    Asn1ArgList id;
    id.addInteger(messageId);
    return ldap_impl::LDAPMessageEnvelope(id.toByteArray() + protocolOp(type, args)).toByteArray();
}

void addAttribute(Asn1ArgList *attributes, const QString &type, const QList<QByteArray> &values)
{
    Asn1ArgList valueSet;
    for (const QByteArray &value : values)
        valueSet.addOctetString(value);
    Asn1ArgList attribute;
    attribute.addOctetString(type);
    attribute.addSet(valueSet);
    attributes->addSequence(attribute);
}

// An entry of a person of about 300 octets, as the synchronisation asks for.
QByteArray entryMessage(int index)
{
    const QByteArray uid = "user" + QByteArray::number(100000 + index);
    Asn1ArgList attributes;
    addAttribute(&attributes, "objectClass", {"inetOrgPerson", "organizationalPerson"});
    addAttribute(&attributes, "uid", {uid});
    addAttribute(&attributes, "cn", {"Person Number " + QByteArray::number(index)});
    addAttribute(&attributes, "sn", {"Number"});
    addAttribute(&attributes, "givenName", {"Person"});
    addAttribute(&attributes, "mail", {uid + "@example.org"});
    addAttribute(&attributes, "telephoneNumber", {"+1 555 " + QByteArray::number(1000000 + index)});
    addAttribute(&attributes, "description", {QByteArray(60, 'd')});
    Asn1ArgList args;
    args.addOctetString("uid=" + uid + ",ou=people,dc=example,dc=org");
    args.addSequence(attributes);
    return ldapMessage(kSearchMessageId, 4, args);
}

QByteArray doneMessage()
{
    Asn1ArgList args;
    args.addEnumerated(0);
    args.addOctetString(QByteArray());
    args.addOctetString(QByteArray());
    return ldapMessage(kSearchMessageId, 5, args);
}

// The answer to the search: `count` entries and the done, cut into segments as a socket would deliver them, and
// for each segment the number of messages complete once it has arrived.
struct SearchAnswer
{
    QList<QByteArray> segments;
    QList<int> completeAfter;
    qint64 octets = 0;
};

SearchAnswer searchAnswer(int count)
{
    QByteArray stream;
    QList<qint64> messageEnds;
    for (int index = 0; index < count; ++index) {
        stream += entryMessage(index);
        messageEnds.append(stream.size());
    }
    stream += doneMessage();
    messageEnds.append(stream.size());
    SearchAnswer answer;
    answer.octets = stream.size();
    int complete = 0;
    for (qsizetype offset = 0; offset < stream.size(); offset += kSegmentSize) {
        answer.segments.append(stream.mid(offset, kSegmentSize));
        const qint64 end = qMin(offset + kSegmentSize, stream.size());
        while (complete < messageEnds.size() && messageEnds.at(complete) <= end)
            ++complete;
        answer.completeAfter.append(complete);
    }
    return answer;
}

// A directory in this process that accepts the bind and, when asked, streams an answer to the search.
class LoopbackDirectory
{
public:
    LoopbackDirectory()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_connection = m_server.nextPendingConnection();
            QObject::connect(m_connection, &QIODevice::readyRead, [this] { onRequest(); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void setSearchAnswer(const QList<QByteArray> *segments) { m_segments = segments; }

private:
    void onRequest()
    {
        m_connection->readAll();
        if (!m_bound) {
            m_bound = true;
            m_connection->write(QByteArray::fromHex("300c02010161070a010004000400"));
            return;
        }
        if (m_segments) {
            for (const QByteArray &segment : *m_segments)
                m_connection->write(segment);
        }
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_connection;
    const QList<QByteArray> *m_segments = nullptr;
    bool m_bound = false;
};

// Runs the event loop while the client stays in the state and the condition holds.
template <typename Condition>
void turnWhile(const LdapClient *client, LdapClient::State state, Condition holds)
{
    while (client->state() == state && holds())
        QCoreApplication::processEvents();
}

void turnWhile(const LdapClient *client, LdapClient::State state)
{
    turnWhile(client, state, [] { return true; });
}

LDAPClientImpl *boundClient(QObject *owner, const LoopbackDirectory &directory)
{
    auto *client = static_cast<LDAPClientImpl *>(LdapClient::create(owner));
    client->connect("127.0.0.1", directory.port(), false);
    turnWhile(client, LdapClient::Disconnected);
    client->bind("cn=sync,dc=example,dc=org", "bench-password");
    turnWhile(client, LdapClient::Connected);
    return client;
}

LdapSearchParameters peopleSearch()
{
    return LdapSearchParameters("ou=people,dc=example,dc=org", LdapSearchScope::WholeSubtree,
                                LdapDerefAliases::NeverDerefAliases, 0, 0, false,
                                QSharedPointer<LdapSearchPresentFilter>::create("uid"), {});
}

// The octets handed to the client through its buffer seam one segment at a time, each once the messages before it
// have been delivered.
void BM_DeliverEntriesFromSegments(benchmark::State &state)
{
    const int count = int(state.range(0));
    const SearchAnswer answer = searchAnswer(count);
    LoopbackDirectory directory;
    QObject owner;
    LDAPClientImpl *client = boundClient(&owner, directory);
    if (client->state() != LdapClient::Bound) {
        state.SkipWithError("the client did not bind");
        return;
    }
    for (auto _ : state) {
        client->setNextMessageId(kSearchMessageId);
        LdapSearchResults *results = client->search(peopleSearch());
        int delivered = 0;
        const QMetaObject::Connection counting =
            QObject::connect(client, &LDAPClientImpl::newLDAPMessage, [&delivered] { ++delivered; });
        const QMetaObject::Connection countingUnreadable =
            QObject::connect(client, &LDAPClientImpl::unreadableLDAPMessage, [&delivered] { ++delivered; });
        for (qsizetype index = 0; index < answer.segments.size() && client->state() == LdapClient::Bound; ++index) {
            client->receive(answer.segments.at(index));
            turnWhile(client, LdapClient::Bound, [&] { return delivered < answer.completeAfter.at(index); });
        }
        QObject::disconnect(counting);
        QObject::disconnect(countingUnreadable);
        if (results->state() != LdapRequestState::Done || results->entries().size() != count)
            state.SkipWithError("the search did not end with every entry");
        state.PauseTiming();
        delete results;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (count + 1));
    state.SetBytesProcessed(state.iterations() * answer.octets);
}
// The same number of iterations for both sizes, so that both pay the first touch of the entries' memory alike.
BENCHMARK(BM_DeliverEntriesFromSegments)->Arg(10'000)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same answer written by the directory in 64 KiB writes over a loopback socket, once.
void BM_DeliverEntriesOverLoopback(benchmark::State &state)
{
    const int count = int(state.range(0));
    const SearchAnswer answer = searchAnswer(count);
    LoopbackDirectory directory;
    directory.setSearchAnswer(&answer.segments);
    QObject owner;
    LDAPClientImpl *client = boundClient(&owner, directory);
    if (client->state() != LdapClient::Bound) {
        state.SkipWithError("the client did not bind");
        return;
    }
    for (auto _ : state) {
        client->setNextMessageId(kSearchMessageId);
        LdapSearchResults *results = client->search(peopleSearch());
        turnWhile(client, LdapClient::Bound, [results] { return results->state() == LdapRequestState::InProgress; });
        if (results->state() != LdapRequestState::Done || results->entries().size() != count)
            state.SkipWithError("the search did not end with every entry");
        state.PauseTiming();
        delete results;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (count + 1));
    state.SetBytesProcessed(state.iterations() * answer.octets);
}
BENCHMARK(BM_DeliverEntriesOverLoopback)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
