#pragma once

#include <QtGlobal>

class Engine;
class User;

namespace network_message_processor_impl {

// Accounts as one sender may receive them: without the password hash, and without the personal details of
// others unless the sender may see those. Made once per request.
class OutgoingUsers
{
public:
    OutgoingUsers(qint64 senderUserId, Engine *engine);

    // A null user stays null.
    User of(const User &user) const;

private:
    qint64 m_senderUserId;
    bool m_canSeePersonalDetails;
};

} // namespace network_message_processor_impl
