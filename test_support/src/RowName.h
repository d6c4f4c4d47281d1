#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names the test of each row after the row's `name`, for INSTANTIATE_TEST_SUITE_P(..., rowName<Row>); characters
// a test name cannot hold become '_'.
template<class Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    std::string name(info.param.name);
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}
