#pragma once

#include "SlapdServer.h"

#include <QString>

#include <gtest/gtest.h>

// One slapd for all the tests of a suite, started before the first of them; when it did not start, each test
// fails with the reason. `Suite` keeps the servers of different suites apart and may hide makeSlapd to serve
// other entries.
template <typename Suite, typename Base = testing::Test>
class SlapdTestSuite : public Base
{
protected:
    static SlapdServer *makeSlapd() { return new SlapdServer; }

    static void SetUpTestSuite()
    {
        s_slapd = Suite::makeSlapd();
        s_started = s_slapd->start(&s_startError);
    }
    static void TearDownTestSuite()
    {
        delete s_slapd;
        s_slapd = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_started) << s_startError.toStdString(); }

    inline static SlapdServer *s_slapd = nullptr;
    inline static bool s_started = false;
    inline static QString s_startError;
};
