#include "FuzzInput.h"
#include "impl/PushServiceReply.h"
#include "impl/PushTokensReply.h"

#include <QTimeZone>
#include <QtEndian>

#include <cstdlib>

using push_notification_sender_impl::PushServiceReply;
using push_notification_sender_impl::PushToken;
using push_notification_sender_impl::PushTokensReply;

namespace {

const QStringList kSecrets = {QStringLiteral("apns-bearer"), QStringLiteral("fcm-bearer"), QStringLiteral("d3v1ce")};

// The octets 0-1 are the HTTP status, 2-3 the network error (any number the enumeration can hold, named or not),
// the rest the body.
PushServiceReply replyOf(const QByteArray &input)
{
    PushServiceReply reply;
    if (input.size() < 4)
        return reply;
    reply.m_httpStatus = qFromLittleEndian<qint16>(input.constData());
    reply.m_networkError = QNetworkReply::NetworkError(qFromLittleEndian<quint16>(input.constData() + 2) % 512);
    reply.m_body = input.sliced(4);
    reply.m_errorText = QString::fromUtf8(reply.m_body.left(64));
    return reply;
}

void checkToken(const PushToken &token)
{
    token.secondsToExpiry(QDateTime::fromSecsSinceEpoch(1800000000, QTimeZone::utc()));
    token.toString();
}

} // namespace

// A reply as the push services and the token service give it: logged only with the secrets replaced, and the
// token service's body parsed into tokens whose expiry is then compared with the clock.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_support::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PushServiceReply reply = replyOf(fuzz_support::bytesOf(data, size)).redacted(kSecrets);
    for (const QString &secret : kSecrets) {
        if (reply.m_body.contains(secret.toUtf8()) || reply.m_errorText.contains(secret))
            std::abort();
    }
    reply.statusText();
    reply.networkErrorName();
    if (!reply.isSuccess())
        return 0;
    const PushTokensReply tokens = PushTokensReply::fromJson(reply.m_body);
    checkToken(tokens.m_apnsToken);
    checkToken(tokens.m_fcmToken);
    tokens.toString();
    return 0;
}
