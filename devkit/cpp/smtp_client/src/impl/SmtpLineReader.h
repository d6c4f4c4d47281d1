#pragma once

#include "impl/SmtpLine.h"

#include <QObject>

class QIODevice;

namespace email_kit_impl {

// Cuts a server's bytes into reply lines. Lines that are no reply line (no code from 200 to 599, a bad separator)
// are skipped; a line or a reply beyond the size limits ends the reading with overflow(), since a server that
// sends them is broken or hostile and the rest of its bytes cannot be trusted.
class SmtpLineReader : public QObject
{
    Q_OBJECT

public:
    // Counting the line's CR LF.
    static constexpr qint64 MaxLineOctets = 4096;
    // All lines of one reply together.
    static constexpr qint64 MaxReplyOctets = 64 * 1024;

    // A child of the device: it reads only that device.
    SmtpLineReader(QIODevice *device, QObject *parent);

    // The line as the reader takes it, without its line feed; an invalid line when it is skipped.
    static SmtpLine parseLine(QByteArray line);

Q_SIGNALS:
    void ready(const email_kit_impl::SmtpLine &line);
    void overflow();

public Q_SLOTS:
    void onDeviceReadyRead();

private:
    bool takeLine(const QByteArray &line);

    QIODevice *m_device;
    qint64 m_replyOctets = 0;
    bool m_isOverflowed = false;
};

} // namespace email_kit_impl
