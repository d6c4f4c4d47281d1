#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

// Byte forms written in one expression, for the tables of the entities' stored forms.
inline QByteArray argListBytes(const std::function<void(ArgList &)> &fill)
{
    ArgList list;
    fill(list);
    return list.toByteArray();
}

inline QByteArray argMapBytes(const std::function<void(ArgMap &)> &fill)
{
    ArgMap map;
    fill(map);
    return map.toByteArray();
}

// The number of items in an item list's byte form; a form that does not read fails the test.
inline qint64 itemCount(const QByteArray &bytes)
{
    ArgList list;
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &list));
    return list.count();
}

// One byte that no reader takes for an item list.
inline const QByteArray kNoArgList = QByteArray::fromHex("17");
