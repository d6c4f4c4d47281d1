#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class QProcess;

// A python3 client of the server under test: writes each piece as a TLS record of its own (or, over plain TCP,
// as a segment of its own), then returns what it read. Its process runs while the test's event loop turns, so
// that a server on the test's thread serves it.
class TlsRecordClient
{
public:
    enum class Transport { Tls, Plain };

    struct Options
    {
        // Stop after this many whole answers; 0: read until the server closes.
        int responses = 0;
        // Reset the connection once this many bytes have arrived; -1: never.
        qint64 closeAfterBytes = -1;
        // Read nothing until stop().
        bool reads = true;
    };

    TlsRecordClient(quint16 port, Transport transport);
    ~TlsRecordClient();

    void start(const QList<QByteArray> &pieces, const Options &options);
    void start(const QList<QByteArray> &pieces) { start(pieces, Options()); }
    // Runs the event loop until the client has ended.
    bool waitForFinished(int timeoutMillis = 60000);
    bool isRunning() const;
    // Ends a client that reads nothing.
    void stop();
    QByteArray received() const { return m_received; }

    // Writes the pieces and returns what came back.
    static QByteArray exchange(quint16 port, Transport transport, const QList<QByteArray> &pieces,
                               const Options &options);
    static QByteArray exchange(quint16 port, Transport transport, const QList<QByteArray> &pieces)
    {
        return exchange(port, transport, pieces, Options());
    }

    // How a test cuts what it sends: whole, a byte per record, or seeded random pieces.
    enum class Cut { Whole, BytePerRecord, RandomPieces };
    static QList<QByteArray> piecesOf(const QByteArray &bytes, Cut cut);
    static const char *cutName(Cut cut);

    static QList<QByteArray> bytePieces(const QByteArray &bytes);
    // Pieces of 1 to 64 bytes, cut the same way for the same seed.
    static QList<QByteArray> randomPieces(const QByteArray &bytes, quint32 seed);

private:
    quint16 m_port;
    Transport m_transport;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_received;
};
