// The plug-in sets the Russian character-type locale at start-up, so that _wcsicmp folds
// Cyrillic letters; every engine test runs under it.
#include <gtest/gtest.h>

#include <clocale>

namespace {

class RussianCtype : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_NE(setlocale(LC_CTYPE, "rus"), nullptr); }
};

::testing::Environment* const kRussianCtype = ::testing::AddGlobalTestEnvironment(new RussianCtype);

}  // namespace
