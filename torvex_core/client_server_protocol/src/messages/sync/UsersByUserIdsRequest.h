#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for users by their ids.
// Hand-written: its text prints the ids comma-joined without spaces, unlike a form's id list.
class UsersByUserIdsRequest final : public Request
{
public:
    UsersByUserIdsRequest();
    UsersByUserIdsRequest(qint32 requestId, const QList<qint64> &userIds);

    static UsersByUserIdsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &userIds() const { return m_userIds; }

private:
    QList<qint64> m_userIds;
};

} // namespace client_server_protocol
