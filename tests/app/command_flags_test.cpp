#include "app/command_flags.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

// The command layer takes an answer into its flag at the top: only work not done sets it.
TEST(CommandFlagsTest, CarriedSetsTheFlagOnlyForWorkNotDone) {
  CommandFlags flags;
  EXPECT_TRUE(Carried(flags, Outcome::Done()));
  EXPECT_FALSE(flags.AbortFlag);
  for (const Outcome& notDone : {Outcome::Cancelled(), Outcome::Failed("voll", 101)}) {
    flags.AbortFlag = false;
    EXPECT_FALSE(Carried(flags, notDone));
    EXPECT_TRUE(flags.AbortFlag);
  }
}

}  // namespace
}  // namespace vrk1
