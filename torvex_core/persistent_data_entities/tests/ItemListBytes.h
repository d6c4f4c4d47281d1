#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "ItemLists.h"

#include <QByteArray>

#include <gtest/gtest.h>

// The number of items in an item list's byte form; a form that does not read fails the test.
inline qint64 itemCount(const QByteArray &bytes)
{
    ArgList list;
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &list));
    return list.count();
}

// One byte that no reader takes for an item list.
inline const QByteArray kNoArgList = QByteArray::fromHex("17");
