/*
 * Builds one HTTP response from its status, headers and body device, starting with a keep-alive
 * header. The body comes in as an open device or as bytes, which are wrapped in a buffer. A device
 * or sendMessageBody also declares the response ready, while the bytes form of setMessageBody
 * leaves it open to change. Once it is ready, the body setters refuse further bodies, so the
 * device being sent is not swapped.
 */
#include "HttpResponse.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

// Stable while the file is unchanged; no quotes, so that clients compare it as given.
QString fileEntityTag(const QFile &file)
{
    // The path separates files that share a modification time, and the milliseconds separate two
    // writes within one second.
    const QByteArray input = file.fileName().toUtf8()
            + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex());
}

} // namespace

HttpResponse::HttpResponse(QObject *parent)
    : QObject(parent)
{
    m_headers.addHeader(QStringLiteral("Connection"), QStringLiteral("keep-alive"));
}

void HttpResponse::setContentType(const QString &contentType)
{
    m_headers.setHeader(QStringLiteral("Content-Type"), contentType);
}

void HttpResponse::addCookie(const HttpCookie &cookie)
{
    m_headers.addHeader(QStringLiteral("Set-Cookie"), cookie.toHeaderValue());
}

void HttpResponse::setMessageBody(QIODevice *device)
{
    if (!device || refuseChangeOfReadyBody())
        return;
    // The old body goes first, so a closed device leaves no body at all rather than the earlier
    // one.
    releaseMessageBody();
    if (device->isOpen()) {
        device->setParent(this);
        device->seek(0);
        m_messageBody = device;
        const QFile *const file = qobject_cast<QFile *>(device);
        // The tag depends on the content type already set, so setContentType must come before the
        // body.
        if (file && m_headers.contentType() == QLatin1String("application/octet-stream"))
            m_headers.setHeader(QStringLiteral("ETag"), fileEntityTag(*file));
    } else {
        qCritical() << "Failed to set QIODevice for Read/Write";
    }
    declareReady();
}

void HttpResponse::setMessageBody(const QByteArray &bytes)
{
    if (refuseChangeOfReadyBody())
        return;
    releaseMessageBody();
    auto *const buffer = new QBuffer(this);
    if (!buffer->open(QIODevice::ReadWrite)) {
        qCritical() << "Failed to open QBuffer for Read/Write";
        buffer->close();
        buffer->deleteLater();
        // The earlier body is already released here, so a failed open leaves the response without
        // one and not ready.
        return;
    }
    buffer->write(bytes);
    buffer->seek(0);
    m_messageBody = buffer;
}

void HttpResponse::sendMessageBody(const QByteArray &bytes)
{
    if (refuseChangeOfReadyBody())
        return;
    setMessageBody(bytes);
    declareReady();
}

QByteArray HttpResponse::statusLine() const
{
    return "HTTP/1.1 " + QByteArray::number(m_statusCode.value()) + ' ' + m_statusCode.reasonPhrase().toUtf8();
}

bool HttpResponse::refuseChangeOfReadyBody() const
{
    if (m_isReady)
        qWarning() << "The response was declared ready already: its body stays as it is";
    return m_isReady;
}

void HttpResponse::declareReady()
{
    // Set before the signal, so that a directly connected slot already sees isReady() as true.
    m_isReady = true;
    emit responseReady();
}

void HttpResponse::releaseMessageBody()
{
    if (!m_messageBody)
        return;
    m_messageBody->close();
    // Deferred deletion keeps the device valid for callers still on the stack.
    m_messageBody->deleteLater();
    m_messageBody = nullptr;
}
