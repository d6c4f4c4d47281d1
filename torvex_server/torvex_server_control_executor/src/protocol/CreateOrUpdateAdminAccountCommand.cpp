/*
 * Converts between a message of user name, password hash and modification time and an ArgList of
 * three items in that order. The list constructor and toArgs mirror each other, so a change of
 * order or item type in one must be made in the other. Both text outputs, toString and the
 * wrong-args log, take care to hide the hash.
 */
#include "protocol/CreateOrUpdateAdminAccountCommand.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"

namespace torvex_server_control_protocol {

CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand()
    : NetworkMessage(NetworkMessageType::CreateOrUpdateAdminAccountCommand, true) {}

CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand(const QString &userName,
                                                                     const QString &passwordHash,
                                                                     qint64 lastModifiedUtcMillis)
    : NetworkMessage(NetworkMessageType::CreateOrUpdateAdminAccountCommand, false), m_userName(userName),
      m_passwordHash(passwordHash), m_lastModifiedUtcMillis(lastModifiedUtcMillis) {}

// Starts as the null message and is replaced as a whole only after all three items were read, so a
// failed read leaves no half-filled fields behind.
CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand(const ArgList &args)
    : CreateOrUpdateAdminAccountCommand()
{
    QString userName;
    QString passwordHash;
    qint64 lastModified = 0;
    if (args.getString(0, &userName) && args.getString(PasswordHashItemIndex, &passwordHash)
        && args.getInt64(2, &lastModified))
        *this = CreateOrUpdateAdminAccountCommand(userName, passwordHash, lastModified);
    else
        WRONG_ARGS_LOG.log(args, {PasswordHashItemIndex});
}

ArgList CreateOrUpdateAdminAccountCommand::toArgs() const
{
    ArgList args;
    args.addString(m_userName);
    args.addString(m_passwordHash);
    args.addInt64(m_lastModifiedUtcMillis);
    return args;
}

QString CreateOrUpdateAdminAccountCommand::toString() const
{
    DebugStringBuilder builder = debugStringBuilder();
    builder.add(QStringLiteral("m_userName"), m_userName);
    // The mask stands in for the hash even when the message is null or the hash is empty.
    builder.add(QStringLiteral("m_passwordHash"), QString::fromLatin1(PasswordHashMask));
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}

} // namespace torvex_server_control_protocol
