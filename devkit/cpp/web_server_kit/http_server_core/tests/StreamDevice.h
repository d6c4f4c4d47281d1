#pragma once

#include <QByteArray>
#include <QIODevice>

// A readable stream that the test feeds: each append is one arrival with its own readyRead, like a socket's
// record. Unbuffered, so that peeks and reads reach what was appended as a socket's would.
class StreamDevice : public QIODevice
{
    Q_OBJECT

public:
    explicit StreamDevice(QObject *parent = nullptr);

    void append(const QByteArray &bytes);
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    // How many bytes have been read out of it, peeks included.
    qint64 consumed() const { return m_consumed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_pending;
    qint64 m_consumed = 0;
};
