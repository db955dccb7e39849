#pragma once
// Square 0 on x = 0..8 and square 1 on x = 8..16, side by side on the line x = 8 and not yet
// adjoined, with nothing in the log.
#include "base/log.h"
#include "model/level.h"
#include "support/level_builder.h"

#include <gtest/gtest.h>

namespace dw::test {

struct TwoSquaresTest : ::testing::Test {
    TLevel l;
    void SetUp() override {
        Fresh(l);
        AddSquare(l, 0, 0, 8);
        AddSquare(l, 8, 0, 8);
        MessageLog().Clear();
    }
};

} // namespace dw::test
