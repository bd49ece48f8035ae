// Tables of cases are parameterised tests named by their rows: each row
// type has a `name` that becomes the test's name.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}
