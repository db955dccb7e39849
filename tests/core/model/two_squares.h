#pragma once
// Square 0 on x = 0..8 and square 1 on x = 8..16, side by side on the line x = 8 and not yet
// adjoined, with a log of its own.
#include "model/level.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace dw::test {

struct TwoSquaresTest : ::testing::Test {
    TestContext ctx;
    TLevel l;
    void SetUp() override {
        Fresh(l);
        AddSquare(l, 0, 0, 8);
        AddSquare(l, 8, 0, 8);
    }
};

} // namespace dw::test
