#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <vector>

// Rows for the enumeration classes of any library: what fromInt makes of a number, and how a value stored outside
// the table is named. The TEST_P bodies live once in EnumerationRows.cpp; a library's test file only has its rows:
//
//     INSTANTIATE_TEST_SUITE_P(Values, EnumerationFromIntTest, testing::Values(FromIntCase{...}), rowName<FromIntCase>);

// What an enumeration class made of a number: the number it holds and its name.
struct EnumerationRead
{
    int number;
    QString name;
};

template<class Enumeration>
EnumerationRead readFromInt(int number)
{
    const Enumeration value = Enumeration::fromInt(number);
    return {int(value.value()), value.name()};
}

// The name of a value stored outside the table, which only the raw constructor can make.
template<class Enumeration, class Raw>
QString nameOfStored(int number)
{
    return Enumeration(Raw(number)).name();
}

// Where the enumeration's log entries say they come from: its own fromInt or name() (not a shared template's), or
// no source location at all, as the protocol's own values log.
enum class LogLocation
{
    OwnFunction,
    None,
};

struct FromIntCase
{
    const char *name;
    EnumerationRead (*read)(int);
    int number;
    int expectedNumber;
    const char *expectedName;
    // Empty when fromInt logs nothing.
    const char *logLine;
    LogLocation location;
};

// One listed value of a table: its number and its name.
struct TableValue
{
    int number;
    const char *name;
};

// The values of one table, each of which fromInt gives back as itself, named, without a log line.
struct TableCase
{
    const char *name;
    EnumerationRead (*read)(int);
    std::vector<TableValue> values;
};

struct StoredNameCase
{
    const char *name;
    QString (*nameOf)(int);
    int number;
    const char *expectedName;
    // Empty when naming logs nothing.
    const char *logLine;
    LogLocation location;
};

class EnumerationFromIntTest : public testing::TestWithParam<FromIntCase>
{
};

class EnumerationTableTest : public testing::TestWithParam<TableCase>
{
};

class EnumerationStoredNameTest : public testing::TestWithParam<StoredNameCase>
{
};
