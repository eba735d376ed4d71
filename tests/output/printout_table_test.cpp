// The named print settings in "printout.dbf": the table is made in the data folder when
// missing, stored settings read back in python3-dbfread and through a pick, and a
// cancelled name prompt or pick changes nothing.
#include "output/printout_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "material/material_access.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {
namespace {

class PrintoutTableTest : public ::testing::Test {
 protected:
  PrintSetting Stored(const std::string& name, PrintSetting setting) {
    backend.Queue(ScriptedAnswer::Text(Utf8ToCp1252(name)));
    EXPECT_TRUE(printout.Store(folder.String(), setting))
        << ::testing::PrintToString(backend.Messages());
    return setting;
  }
  // Picks record n of the table the browser shows.
  std::function<bool()> PickRecord(int n) {
    return [this, n] {
      shownAt = access.Browser().RecNo();
      access.Browser().Go(n);
      return true;
    };
  }

  TempFolder folder;
  Settings settings;
  PromptState flags;
  RemarksList remarks;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  MaterialAccess access{settings, prompts, flags, remarks};
  PrintoutTable printout{access.Browser(), prompts};
  uint32_t shownAt = 0;  // the record the browser was positioned on
};

const PrintSetting kReview{"", 0.5, 0.25, 12, -3, true, false, true, false};
const PrintSetting kWall{"", 2, 2, 0, 40, false, true, false, true};

TEST_F(PrintoutTableTest, StoredSettingsReadBackInDbfreadAndThroughAPick) {
  Stored("Prüfstand A4", kReview);
  Stored("Wandtafel", kWall);
  EXPECT_FALSE(access.Browser().IsOpen());  // every operation closes the table
  const std::string script =
      "import sys\n"
      "from dbfread import DBF\n"
      "for r in DBF(sys.argv[1], encoding='cp850'):\n"
      "    print('|'.join(str(r[f]) for f in ['NAME', 'XSCALE', 'YSCALE', 'XORIGIN',\n"
      "          'YORIGIN', 'LANDSCAPE', 'MONOCHROM', 'VARIABLE', 'BORDERLINE']))\n";
  const ProgramRun run = RunProgram("/usr/bin/python3", {"-c", script, folder / "printout.dbf"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "Prüfstand A4|0.5|0.25|12|-3|True|False|True|False\n"
            "Wandtafel|2.0|2.0|0|40|False|True|False|True\n");

  const auto chosen = printout.Choose(folder.String(), PickRecord(1));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, Oem("Prüfstand A4"));
  EXPECT_EQ(chosen->xscale, 0.5);
  EXPECT_EQ(chosen->yscale, 0.25);
  EXPECT_EQ(chosen->xorigin, 12);
  EXPECT_EQ(chosen->yorigin, -3);
  EXPECT_TRUE(chosen->landscape && chosen->variable);
  EXPECT_FALSE(chosen->monochrom || chosen->borderline);
  EXPECT_EQ(printout.LastRecord(), 1u);
  const auto second = printout.Choose(folder.String(), PickRecord(2));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->monochrom && second->borderline);
  EXPECT_EQ(printout.Choose(folder.String(), PickRecord(2))->name, "Wandtafel");
  EXPECT_EQ(shownAt, 2u);  // the browser opens on the record last chosen
  EXPECT_FALSE(access.Browser().IsOpen());
}

TEST_F(PrintoutTableTest, CancelledNamePromptOrPickChangesNothing) {
  backend.Queue(ScriptedAnswer::Cancel());
  EXPECT_TRUE(printout.Store(folder.String(), kReview).IsCancelled());
  EXPECT_FALSE(std::filesystem::exists(folder / "printout.dbf"));

  Stored("Entwurf", kReview);
  ASSERT_TRUE(printout.Choose(folder.String(), PickRecord(1)));
  const auto before = std::filesystem::last_write_time(folder / "printout.dbf");
  EXPECT_TRUE(printout.Choose(folder.String(), [] { return false; }).What().IsCancelled());
  EXPECT_EQ(printout.LastRecord(), 1u);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "printout.dbf"), before);
  EXPECT_FALSE(access.Browser().IsOpen());
}

TEST_F(PrintoutTableTest, AnEmptyTableIsMadeAndOffersNothing) {
  EXPECT_FALSE(printout.Choose(folder.String(), PickRecord(1)).What().IsCancelled());
  EXPECT_TRUE(std::filesystem::exists(folder / "printout.dbf"));
}

TEST_F(PrintoutTableTest, ATableWithoutTheFieldsIsRefusedAndClosed) {
  const ProgramRun made =
      RunProgram(BuiltProgram("vrk1dbf"), {"create", folder / "printout.dbf", "NAME,C,25,0"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  backend.Queue(ScriptedAnswer::Text("Fremd"));
  EXPECT_THROW((void)printout.Store(folder.String(), kReview), std::exception);
  EXPECT_FALSE(access.Browser().IsOpen());
}

}  // namespace
}  // namespace vrk1::testing
