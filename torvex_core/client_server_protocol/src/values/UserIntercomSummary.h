/*
 * Declares a value that is either null, as the default constructor leaves it, or filled in one
 * step by the other constructor. There are no setters, so a changed summary means building a new
 * one and assigning it.
 */
#pragma once

#include "values/IntercomPeers.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The rooms one user listens in and talks to, and whose camera video the user watches and streams to.
class UserIntercomSummary
{
public:
    UserIntercomSummary() = default;
    UserIntercomSummary(qint64 userId, const QList<qint64> &peersToReceiveAudioFrom,
                        const QList<qint64> &peersToStreamAudioTo, const QList<qint64> &peersToReceiveCameraFrom,
                        const QList<qint64> &peersToStreamCameraTo);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    // These four accessors return references into the object, so they must not outlive it.
    const IntercomPeers &peersToReceiveAudioFrom() const { return m_peersToReceiveAudioFrom; }
    const IntercomPeers &peersToStreamAudioTo() const { return m_peersToStreamAudioTo; }
    const IntercomPeers &peersToReceiveCameraFrom() const { return m_peersToReceiveCameraFrom; }
    const IntercomPeers &peersToStreamCameraTo() const { return m_peersToStreamCameraTo; }

    // The null flag takes part, so a default summary differs from one built with user id 0 and
    // empty lists.
    bool operator==(const UserIntercomSummary &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    IntercomPeers m_peersToReceiveAudioFrom;
    IntercomPeers m_peersToStreamAudioTo;
    IntercomPeers m_peersToReceiveCameraFrom;
    IntercomPeers m_peersToStreamCameraTo;
};
