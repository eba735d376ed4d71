#include "util/console_prompts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "util/code_pages.h"
#include "util/prompts.h"

namespace vrk1 {
namespace {

TEST(ConsolePrompts, MessagesGoOutAsUtf8AndQuestionsAreCancelled) {
  std::ostringstream err;
  ConsolePromptBackend console(err);
  CommandFlags flags;
  NumberSettings numbers;
  Prompts prompts(console, flags, numbers);
  prompts.ErrorMessage(Oem("Erweiterung .vrk muß mit angegeben werden"));
  EXPECT_EQ(err.str(), "Fehler :  Erweiterung .vrk muß mit angegeben werden\n");
  double value = 4;
  prompts.AskFloat("Wert", value, 0, 10);
  EXPECT_TRUE(flags.AbortFlag);
  EXPECT_EQ(value, 4);
  flags.AbortFlag = false;
  EXPECT_FALSE(prompts.CreateWithRetry([] { return 101; }));
  EXPECT_TRUE(flags.AbortFlag);
}

}  // namespace
}  // namespace vrk1
