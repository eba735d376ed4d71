#include "util/outcome.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

// A result gives its value, or the outcome that kept the work from giving one.
TEST(OutcomeTest, AResultGivesItsValueOrWhatKeptIt) {
  const Result<int> value = 7;
  const Result<int> refused = Outcome::Failed("voll", 101);
  EXPECT_EQ(*value, 7);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.What().Code(), 101);
  EXPECT_EQ(refused.What().Message(), "voll");
}

}  // namespace
}  // namespace vrk1
