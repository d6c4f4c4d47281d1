/*
 * Builds the summary from four plain id lists and renders it as debug text. Each list becomes an
 * IntercomPeers while the members are initialized, so the accessors, the comparison and toString()
 * work on that type and not on the lists the caller passed.
 */
#include "values/UserIntercomSummary.h"

#include "prime/DebugStringBuilder.h"

// Clears the null flag whatever the arguments hold: a user with four empty lists still gets a
// non-null summary.
UserIntercomSummary::UserIntercomSummary(qint64 userId, const QList<qint64> &peersToReceiveAudioFrom,
                                         const QList<qint64> &peersToStreamAudioTo,
                                         const QList<qint64> &peersToReceiveCameraFrom,
                                         const QList<qint64> &peersToStreamCameraTo)
    : m_isNull(false)
    , m_userId(userId)
    , m_peersToReceiveAudioFrom(peersToReceiveAudioFrom)
    , m_peersToStreamAudioTo(peersToStreamAudioTo)
    , m_peersToReceiveCameraFrom(peersToReceiveCameraFrom)
    , m_peersToStreamCameraTo(peersToStreamCameraTo)
{
}

QString UserIntercomSummary::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UserIntercomSummary"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_peersToReceiveAudioFrom"), m_peersToReceiveAudioFrom.toString());
    builder.add(QStringLiteral("m_peersToStreamAudioTo"), m_peersToStreamAudioTo.toString());
    builder.add(QStringLiteral("m_peersToReceiveCameraFrom"), m_peersToReceiveCameraFrom.toString());
    builder.add(QStringLiteral("m_peersToStreamCameraTo"), m_peersToStreamCameraTo.toString());
    return builder.toString();
}
