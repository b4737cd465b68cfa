// GoogleTest checks of recorded message sequences; a failure prints the expected and the
// actual sequence side by side, with the first differing line marked.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

using Sequence = std::vector<std::string>;

// The two sequences are equal entry by entry.
::testing::AssertionResult SequenceEquals(const Sequence& expected, const Sequence& actual);
// The expected entries appear in the actual sequence in this order, others may lie between.
::testing::AssertionResult ContainsInOrder(const Sequence& expected, const Sequence& actual);
// The side-by-side table used by both.
std::string SideBySide(const Sequence& expected, const Sequence& actual);

}  // namespace testsupport

// EXPECT_SEQUENCE(recorder.Entries(), {"parent WM_NOTIFY ...", ...});
#define EXPECT_SEQUENCE(actual, ...) \
    EXPECT_TRUE(::testsupport::SequenceEquals(::testsupport::Sequence __VA_ARGS__, (actual)))
#define ASSERT_SEQUENCE(actual, ...) \
    ASSERT_TRUE(::testsupport::SequenceEquals(::testsupport::Sequence __VA_ARGS__, (actual)))
