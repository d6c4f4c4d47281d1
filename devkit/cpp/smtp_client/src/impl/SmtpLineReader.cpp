/*
 * Turns incoming bytes into parsed reply lines. Each readyRead drains the complete lines:
 * takeLine() counts a line's octets, parseLine() splits it, and valid lines go out through
 * ready(). After an overflow the flag stays set and no more is read.
 */
#include "impl/SmtpLineReader.h"

#include <QIODevice>
#include <QPointer>

namespace email_kit_impl {

namespace {

bool isSmtpWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

SmtpLineReader::SmtpLineReader(QIODevice *device, QObject *parent)
    : QObject(parent)
    , m_device(device)
{
    connect(device, &QIODevice::readyRead, this, &SmtpLineReader::onDeviceReadyRead);
}

SmtpLine SmtpLineReader::parseLine(QByteArray line)
{
    line.chop(2);
    if (line.size() < 3)
        return {};
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = line.at(i);
        if (c < '0' || c > '9')
            return {};
        code = code * 10 + (c - '0');
    }
    if (code < 200 || code > 599)
        return {};
    SmtpLine result;
    result.m_isValid = true;
    result.m_code = code;
    if (line.size() == 3) {
        result.m_isLast = true;
        return result;
    }
    const char separator = line.at(3);
    qsizetype keywordEnd = 4;
    while (keywordEnd < line.size() && !isSmtpWhiteSpace(line.at(keywordEnd)))
        ++keywordEnd;
    const qsizetype keywordLength = keywordEnd - 4;
    // "250-" without a keyword is refused, while "250 " passes as a last line with an empty
    // keyword.
    if (separator != ' ' && (separator != '-' || keywordLength == 0))
        return {};
    result.m_isLast = separator == ' ';
    result.m_keyword = QString::fromLatin1(line.constData() + 4, keywordLength);
    // One octet after the keyword is skipped: in "250-SIZE 1000" the keyword ends at index 8 and
    // the text starts at 9.
    if (keywordEnd + 1 < line.size())
        result.m_text = QString::fromLatin1(line.constData() + keywordEnd + 1, line.size() - keywordEnd - 1);
    return result;
}

void SmtpLineReader::onDeviceReadyRead()
{
    // A receiver of a line may close the connection and with it delete the device and this reader.
    const QPointer<SmtpLineReader> self(this);
    while (self && !m_isOverflowed && m_device->canReadLine()) {
        const QByteArray line = m_device->readLine(MaxLineOctets + 1);
        // After an overflow signal the reader may be gone, so no member is touched.
        if (!takeLine(line))
            return;
    }
    // The octets left here have no line feed yet; waiting for one would let the device's buffer
    // grow without limit.
    if (self && !m_isOverflowed && m_device->bytesAvailable() > MaxLineOctets) {
        m_isOverflowed = true;
        Q_EMIT overflow();
    }
}

bool SmtpLineReader::takeLine(const QByteArray &line)
{
    m_replyOctets += line.size();
    if (!line.endsWith('\n') || m_replyOctets > MaxReplyOctets) {
        m_isOverflowed = true;
        Q_EMIT overflow();
        return false;
    }
    const SmtpLine smtpLine = parseLine(line);
    // A skipped line has already been counted, so a stream of invalid lines also reaches the reply
    // limit.
    if (!smtpLine.m_isValid)
        return true;
    // Reset before the signal, since a receiver may delete this reader.
    if (smtpLine.m_isLast)
        m_replyOctets = 0;
    Q_EMIT ready(smtpLine);
    return true;
}

} // namespace email_kit_impl
