#include "material/thickness_input.h"

#include <gtest/gtest.h>

#include "material/current_material.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class ThicknessTest : public ::testing::Test {
 protected:
  ThicknessTest() { material.group.groupNo = 5; }
  ScriptedPromptBackend backend;
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts{backend, flags, numbers};
  CurrentMaterial material;
  RemarksList remarks;
};

TEST_F(ThicknessTest, AcceptedValueIsStoredAndDerived) {
  remarks.Add("alt");
  backend.Queue(A::Text("25"));
  EXPECT_TRUE(EnterThickness(material, remarks, prompts, flags));
  EXPECT_EQ(material.thickness, 25);
  EXPECT_EQ(remarks.Count(), 0);
  EXPECT_EQ(flags.CurrentHelpNumber, 5030);
  EXPECT_EQ(backend.Events()[0].text, "Materialdicke bzw. Durchmesser d  [mm]");
  EXPECT_EQ(backend.Events()[0].preset, "10");
}

TEST_F(ThicknessTest, LettersCountAsZeroAndGetTheRangeMessage) {
  backend.Queue(A::Text("abc"));
  backend.Queue(A::Cancel());
  EXPECT_TRUE(EnterThickness(material, remarks, prompts, flags).IsCancelled());
  EXPECT_EQ(material.thickness, 10);
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{"G\xfcltiger Wertebereich: 0.001 .. 1000 !"}));
  EXPECT_EQ(backend.Beeps(), 1);
}

TEST_F(ThicknessTest, InchesInEnglishUnits) {
  numbers.UnitSystem = 1;
  backend.Queue(A::Text("2"));
  EXPECT_TRUE(EnterThickness(material, remarks, prompts, flags));
  EXPECT_DOUBLE_EQ(material.thickness, 50.8);
  EXPECT_EQ(backend.Events()[0].text, "Materialdicke bzw. Durchmesser d  [inch]");
}

TEST_F(ThicknessTest, OtherGroupsAreRefused) {
  material.group.groupNo = 28;
  EXPECT_TRUE(EnterThickness(material, remarks, prompts, flags).IsFailed());
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"Not possible for this material type"}));
}

}  // namespace
}  // namespace vrk1
