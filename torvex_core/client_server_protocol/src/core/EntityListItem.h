#pragma once

#include "impl/AttachmentSerializer.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "sets/AttachmentSet.h"
#include "sets/RoomSet.h"
#include "sets/TextMessageSet.h"
#include "sets/UserSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QByteArray>
#include <QList>


namespace client_server_protocol {

// How a list of entities travels in an answer: one ByteArray item in its serialiser's list form, cut where the
// byte budget ends. A specialisation names the serialiser and the entities, as the warning for those left out
// calls them.
template<class List>
struct EntityListItem;

template<>
struct EntityListItem<AttachmentSet>
{
    using Serializer = AttachmentSerializer;
    static constexpr const char *name = "Attachments";
};

template<>
struct EntityListItem<TextMessageSet>
{
    using Serializer = TextMessageSerializer;
    static constexpr const char *name = "TextMessages";
};

template<>
struct EntityListItem<QList<User>>
{
    using Serializer = client_server_protocol_impl::UserSerializer;
    static constexpr const char *name = "Users";
};

template<>
struct EntityListItem<UserSet>
{
    using Serializer = client_server_protocol_impl::UserSerializer;
    static constexpr const char *name = "Users";
};

template<>
struct EntityListItem<RoomSet>
{
    using Serializer = client_server_protocol_impl::RoomSerializer;
    static constexpr const char *name = "Rooms";
};

template<>
struct EntityListItem<UserToRoomRelationSet>
{
    using Serializer = client_server_protocol_impl::NetworkMessageUtil;
    static constexpr const char *name = "UserToRoomRelations";
};

template<class T>
concept EntityList = requires { EntityListItem<T>::name; };

} // namespace client_server_protocol
