#include "util/outcome.h"

#include <gtest/gtest.h>

#include "util/ui/command_flags.h"

namespace vrk1 {
namespace {

// The command layer takes a core answer into its flag: only work not done sets it, and a
// result gives its value or the outcome that kept it.
TEST(OutcomeTest, CarriedSetsTheFlagOnlyForWorkNotDone) {
  CommandFlags flags;
  EXPECT_TRUE(Carried(flags, Outcome::Done()));
  EXPECT_FALSE(flags.AbortFlag);
  for (const Outcome& notDone : {Outcome::Cancelled(), Outcome::Failed("voll", 101)}) {
    flags.AbortFlag = false;
    EXPECT_FALSE(Carried(flags, notDone));
    EXPECT_TRUE(flags.AbortFlag);
  }
  const Result<int> value = 7;
  const Result<int> refused = Outcome::Failed("voll", 101);
  EXPECT_EQ(*value, 7);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.What().Code(), 101);
  EXPECT_EQ(refused.What().Message(), "voll");
}

}  // namespace
}  // namespace vrk1
