/*
 * Checks that the console backend writes messages to its stream as UTF-8 under a "Fehler :"
 * heading and answers questions as cancelled.
 */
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
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts(console, flags, numbers);
  // The message is built in OEM bytes, and the stream must still show it as UTF-8.
  prompts.ErrorMessage(Oem("Erweiterung .vrk muß mit angegeben werden"));
  EXPECT_EQ(err.str(), "Fehler :  Erweiterung .vrk muß mit angegeben werden\n");
  double value = 4;
  EXPECT_TRUE(prompts.AskFloat("Wert", value, 0, 10).IsCancelled());
  // A cancelled question leaves the caller's value untouched.
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(prompts.CreateWithRetry([] { return 101; }).IsFailed());
}

}  // namespace
}  // namespace vrk1
