#pragma once

#include <QTest>

#include <gtest/gtest.h>

// QTRY_VERIFY and QTRY_COMPARE end in QVERIFY and QCOMPARE, which report to QTest's own log and return: under
// GoogleTest a wait that timed out would end the test silently, as a pass. Every test binary's precompiled header
// holds this file, so there they fail the GoogleTest test and return as before.
#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(statement) << #statement
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)
