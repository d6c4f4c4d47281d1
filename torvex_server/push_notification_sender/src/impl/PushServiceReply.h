#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QStringList>

namespace push_notification_sender_impl {

// How one request to a push or push-token service ended. Only a 2xx status without a network error counts
// as success; every other status, one that Qt has no name for included, is a failure.
class PushServiceReply
{
public:
    bool isSuccess() const;

    // "HTTP status " and the number when the service answered with a status other than 2xx; otherwise empty.
    QString statusText() const;
    // The enumerator's name of the network error; the number for a value without one.
    QString networkErrorName() const;

    // Each secret in the texts replaced by its length: Qt's error text holds the request URL, and a service
    // may echo what it was sent.
    PushServiceReply redacted(const QStringList &secrets) const;

    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    // The body passed kMaxReplyBodySize and was not read.
    bool m_isBodyTooLarge = false;
    QString m_errorText;
    int m_httpStatus = 0;
    QByteArray m_body;
};

} // namespace push_notification_sender_impl
