/*
 * Packs many accounts into one byte array behind the request id and unpacks them again. Reading
 * can fail at two stages, in the argument list or in the records within it, and both end in a
 * masked report and a default-constructed request.
 */
#include "messages/users/ImportUsersRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

ImportUsersRequest::ImportUsersRequest()
    : Request(NetworkMessageType::ImportUsersRequest)
{
}

ImportUsersRequest::ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport)
    : Request(NetworkMessageType::ImportUsersRequest, requestId)
    , m_usersToImport(usersToImport)
{
}

ImportUsersRequest ImportUsersRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray usersBytes = it.readByteArray();
    // The records hold plain-text passwords, so the report shows the list item by its length only.
    if (it.hasError()) {
        // Item 1 is the record list, since the request id takes position 0.
        WRONG_ARGS_LOG.log(args, {1});
        return ImportUsersRequest();
    }
    QList<UserToImport> usersToImport;
    // Records that fail to decode refuse the whole request, so no partial list is passed on. This
    // report needs the same mask as the one above, because here the bytes were read and may hold
    // passwords.
    if (!UserToImport::fromByteArray(usersBytes, &usersToImport)) {
        WRONG_ARGS_LOG.log(args, {1});
        return ImportUsersRequest();
    }
    return ImportUsersRequest(requestId, usersToImport);
}

ArgList ImportUsersRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(UserToImport::toByteArray(m_usersToImport));
    return args;
}

QString ImportUsersRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_usersToImport.size()"), int(m_usersToImport.size()));
    return builder.toString();
}

} // namespace client_server_protocol
