#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

// A connected-looking socket that keeps what is written to it. Each write takes at most writeLimit bytes; the
// bytes stay "pending" until the test flushes them, which reports them through bytesWritten as a socket does.
class RecordingSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit RecordingSocket(qint64 writeLimit = 1 << 30, QObject *parent = nullptr);

    const QByteArray &written() const { return m_written; }
    const QList<qint64> &writeSizes() const { return m_writeSizes; }
    // The largest count pending in the socket when a write came.
    qint64 largestPendingAtWrite() const { return m_largestPendingAtWrite; }
    qint64 bytesToWrite() const override { return m_pending; }
    // Reports the pending bytes as written; returns how many it reported.
    qint64 flush();
    // Runs flush until nothing more is written.
    void drain();

protected:
    qint64 writeData(const char *data, qint64 size) override;
    qint64 readData(char *, qint64) override { return 0; }

private:
    qint64 m_writeLimit;
    qint64 m_pending = 0;
    qint64 m_largestPendingAtWrite = 0;
    QByteArray m_written;
    QList<qint64> m_writeSizes;
};
