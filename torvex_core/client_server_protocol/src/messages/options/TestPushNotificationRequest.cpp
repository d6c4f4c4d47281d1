/*
 * Carries the request id and the target of a test push notification as two 32-bit items.
 * fromArgs() and toArgs() treat the target as a plain number without checking its range;
 * toString() alone turns it into a name, through targetName().
 */
#include "messages/options/TestPushNotificationRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// Takes the raw number because the target may lie outside the two named values; such a value
// prints as Unknown, while toArgs() still sends the number unchanged.
QString targetName(qint32 target)
{
    switch (target) {
    case TestPushNotificationRequest::SenderOnly:
        return QStringLiteral("SenderOnly");
    case TestPushNotificationRequest::AllUsers:
        return QStringLiteral("AllUsers");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

TestPushNotificationRequest::TestPushNotificationRequest()
    : Request(NetworkMessageType::TestPushNotificationRequest)
{
}

TestPushNotificationRequest::TestPushNotificationRequest(qint32 requestId, qint32 target)
    : Request(NetworkMessageType::TestPushNotificationRequest, requestId)
    , m_target(target)
{
}

TestPushNotificationRequest TestPushNotificationRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 target = SenderOnly;
    // Both items must be read. If the second fails, the request id already read is dropped too,
    // and the caller gets the default-built request.
    if (!(args.getInt32(0, &requestId) && args.getInt32(1, &target))) {
        WRONG_ARGS_LOG.log(args);
        return TestPushNotificationRequest();
    }
    return TestPushNotificationRequest(requestId, target);
}

ArgList TestPushNotificationRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt32(m_target);
    return args;
}

QString TestPushNotificationRequest::toString() const
{
    // The null flag is an ordinary pair here, so a null request lists its fields too.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("isNull"), isNull());
    builder.addInt(QStringLiteral("requestId"), requestId());
    builder.add(QStringLiteral("target"), targetName(m_target));
    return builder.toString();
}

} // namespace client_server_protocol
