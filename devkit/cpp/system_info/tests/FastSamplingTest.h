#pragma once

#include "impl/UseInfoWorker.h"

#include <gtest/gtest.h>

#include <chrono>

// How long a monitor test waits for one sample before it gives up.
inline constexpr int SampleWaitMillis = 10000;

// The figures themselves are tested on fixture readings; the monitor tests check only the threads and the
// sharing of them, with samples a few milliseconds apart.
class FastSamplingTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        system_info_kit_impl::UseInfoWorker::setSamplePeriod(std::chrono::milliseconds(5));
    }
    static void TearDownTestSuite()
    {
        system_info_kit_impl::UseInfoWorker::setSamplePeriod(std::chrono::seconds(1));
    }
};
