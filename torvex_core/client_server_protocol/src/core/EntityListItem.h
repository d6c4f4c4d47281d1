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

#include <algorithm>
#include <cstddef>


namespace client_server_protocol {

// The entities' name in the warning for those left out, as a template argument.
template<std::size_t size>
struct EntityListName
{
    constexpr EntityListName(const char (&text)[size]) { std::copy_n(text, size, value); }
    char value[size];
};

// How a list of entities travels in an answer: one ByteArray item in its serialiser's list form, cut where the
// byte budget ends. A specialisation names the serialiser and the entities, as the warning for those left out
// calls them.
template<class SerializerClass, EntityListName entities>
struct SerializedEntityList
{
    using Serializer = SerializerClass;
    static constexpr const char *name = entities.value;
};

template<class List>
struct EntityListItem;

template<>
struct EntityListItem<AttachmentSet> : SerializedEntityList<AttachmentSerializer, "Attachments">
{
};

template<>
struct EntityListItem<TextMessageSet> : SerializedEntityList<TextMessageSerializer, "TextMessages">
{
};

template<>
struct EntityListItem<QList<User>> : SerializedEntityList<client_server_protocol_impl::UserSerializer, "Users">
{
};

template<>
struct EntityListItem<UserSet> : SerializedEntityList<client_server_protocol_impl::UserSerializer, "Users">
{
};

template<>
struct EntityListItem<RoomSet> : SerializedEntityList<client_server_protocol_impl::RoomSerializer, "Rooms">
{
};

template<>
struct EntityListItem<UserToRoomRelationSet>
    : SerializedEntityList<client_server_protocol_impl::NetworkMessageUtil, "UserToRoomRelations">
{
};

template<class T>
concept EntityList = requires { EntityListItem<T>::name; };

} // namespace client_server_protocol
