#pragma once
// Assertions on a LoadResult that print the load's message when it failed:
// ASSERT_LOADED(engine.LoadSceneNow("course")).
#include <gtest/gtest.h>

#include "engine/core/LoadResult.h"

namespace zelvo::test {

inline ::testing::AssertionResult Loaded(const char* expression, const engine::LoadResult& result) {
    if (result.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << expression << " failed: " << result.message();
}

}  // namespace zelvo::test

#define ASSERT_LOADED(expression) ASSERT_PRED_FORMAT1(::zelvo::test::Loaded, expression)
#define EXPECT_LOADED(expression) EXPECT_PRED_FORMAT1(::zelvo::test::Loaded, expression)
