// A design team's day on one catalogue: several programs at once append materials, delete
// and pack, build and ask an index, write data sheets ("/I") and comparisons ("/CMPI"),
// and a window session writes a material's row again and again. Every actor does a fixed
// number of steps; nothing waits for a time. Afterwards:
// - every write that ended with 0 is in the table, as dbfread reads it;
// - every sheet written names the material it was asked for, with that material's values;
// - an index answers with the row of the key asked for, or says it is out of date;
// - no semaphore or temporary file is left in the catalogue's folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_site.h"
#include "material/material_access.h"
#include "material/material_database.h"
#include "support/run_program.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ProgramSite;
using testing::RunCommand;
using testing::TempFolder;

constexpr int kAppenders = 2;
constexpr int kAppendsEach = 25;
constexpr int kDeletes = 20;
constexpr int kPacks = 25;
constexpr int kIndexBuilds = 15;
constexpr int kSheetReaders = 2;
constexpr int kSheetsEach = 15;
constexpr int kComparisons = 10;
constexpr int kWindowWrites = 25;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == '\t') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::string Tool(const std::vector<std::string>& args, const std::string& input = "",
                 int* exitCode = nullptr, std::string* err = nullptr) {
  std::vector<std::string> argv = {VRK1DBF_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramRun run = RunCommand(argv, input);
  if (exitCode != nullptr) *exitCode = run.exitCode;
  if (err != nullptr) *err = run.err;
  return run.out;
}

// A material as the day's readers check it: its name and tensile strength.
struct Material {
  std::string ident;
  std::string name;  // UTF-8, as vrk1dbf dumps it
  std::string rm;
};

// Runs each actor in a process of its own, all at once; each writes what went wrong (and
// what it wrote) into its log, one line each, and the day waits for all of them.
class Day {
 public:
  explicit Day(const fs::path& logs) : logs_(logs) {}
  void Start(const std::string& name, const std::function<void(std::ofstream&)>& actor) {
    const std::string log = (logs_ / (name + ".log")).string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      {
        std::ofstream out(log);
        actor(out);
      }
      ::_exit(0);
    }
    actors_[name] = pid;
  }
  // The log of each actor, after all have ended.
  std::map<std::string, std::vector<std::string>> End() {
    std::map<std::string, std::vector<std::string>> logs;
    for (const auto& [name, pid] : actors_) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " " << status;
      logs[name] = Lines(Slurp(logs_ / (name + ".log")));
    }
    return logs;
  }

 private:
  fs::path logs_;
  std::map<std::string, pid_t> actors_;
};

// The lines of "/I" and "/CMPI" sheets (Windows-1252) in UTF-8 as vrk1dbf dumps names.
std::string SheetAsUtf8(const fs::path& sheet) {
  const ProgramRun run =
      RunCommand({"/usr/bin/iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", sheet.string()});
  return run.out;
}

// The text after a label, blanks around it removed.
std::string After(const std::string& line, size_t label) {
  const size_t first = line.find_first_not_of(' ', label);
  const size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// What is wrong with a data sheet of the material; empty when nothing is.
std::string SheetProblem(const std::string& sheet, const Material& m) {
  bool ident = false;
  bool name = false;
  bool rm = false;
  for (const std::string& line : Lines(sheet)) {
    if (line.starts_with("Ident Nr.:")) ident = After(line, 10) == m.ident;
    if (line.starts_with("WERKSTOFF:")) name = After(line, 10) == m.name;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() == 4 && cells[0] == "Zugfestigkeit") rm = After(cells[3], 0) == m.rm;
  }
  if (ident && name && rm) return {};
  std::string shown = sheet;
  for (char& c : shown) {
    if (c == '\n' || c == '\r') c = '|';
  }
  return "sheet of " + m.ident + " (" + m.name + ", Rm " + m.rm +
         ") names another material or value: " + shown;
}

class TeamDayTest : public ::testing::Test {
 protected:
  fs::path Table(const std::string& name) const { return site_.Catalogue() / name; }

  // The base table's rows as vrk1dbf dumps them, by ident code.
  std::map<std::string, std::vector<std::string>> BaseRows() {
    std::map<std::string, std::vector<std::string>> rows;
    for (const std::string& line : Lines(Tool({"dump", Table("vrk1base.dbf")}))) {
      const std::vector<std::string> cells = Cells(line);
      rows[cells[0]] = cells;
    }
    return rows;
  }

  // A project of the reader in a folder of its own, naming the material.
  fs::path Project(const std::string& reader, const std::string& ident) {
    const fs::path folder = site_.Path() / reader;
    fs::create_directories(folder);
    std::string text = Slurp(site_.Path() / "welle.vrk");
    text.replace(text.find("VER-09"), 6, ident);
    std::ofstream(folder / "p.vrk", std::ios::binary) << text;
    return folder / "p.vrk";
  }

  ProgramSite site_;
  TempFolder logs_;
};

// The window session: selects its material and writes its row with a new text, as the
// material form's save does; a write the table refused (a row locked or moved by a pack)
// is tried again after the material is selected anew.
void WindowSession(const fs::path& catalogue, const fs::path& temporary, const std::string& ident,
                   std::ofstream& log) {
  Settings settings;
  settings.dbfFolder = catalogue.string();
  settings.tempFolder = settings.runFolder = temporary.string();
  ScriptedPromptBackend backend;
  PromptState flags;
  Prompts prompts(backend, flags, settings.numbers);
  RemarksList remarks;
  MaterialAccess access(settings, prompts, flags, remarks);
  MaterialDatabase& database = access.Database();
  for (int i = 1; i <= kWindowWrites; ++i) {
    try {
      CurrentMaterial m;
      if (!database.SelectMaterial(ident, m)) {
        log << "bad: " << ident << " not selected\n";
        continue;
      }
      if (m.base.identCode != ident) log << "bad: selected " << m.base.identCode << "\n";
      m.base.info2 = "Fenster " + std::to_string(i);
      if (database.WriteMaterialTable(table_kind::kBase, m)) log << "wrote " << i << "\n";
    } catch (const std::exception&) {
      // An engine error ends the command, as in the window; the next one starts anew.
    }
  }
}

TEST_F(TeamDayTest, EveryWriteThatEndedWithZeroIsThereAndEverySheetNamesItsMaterial) {
  const std::map<std::string, std::vector<std::string>> before = BaseRows();
  ASSERT_GT(before.size(), 50u);
  // Readers ask for materials from the end of the table; the deletions take the first
  // rows, and every pack moves the readers' rows.
  std::vector<Material> read;
  std::string templateLine;
  for (const std::string& line : Lines(Tool({"dump", Table("vrk1base.dbf")}))) {
    const std::vector<std::string> cells = Cells(line);
    read.push_back({cells[0], cells[1], cells[4]});
    templateLine = line;
  }
  read.erase(read.begin(), read.end() - 6);
  const std::string windowMaterial = read.back().ident;
  read.pop_back();

  Day day(logs_.Path());
  for (int a = 1; a <= kAppenders; ++a) {
    day.Start("append" + std::to_string(a), [&, a](std::ofstream& log) {
      std::vector<std::string> cells = Cells(templateLine);
      for (int k = 1; k <= kAppendsEach; ++k) {
        cells[0] = "T" + std::to_string(a) + "-" + std::to_string(k);
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
        int exit = -1;
        std::string err;
        (void)Tool({"append", Table("vrk1base.dbf")}, line + "\n", &exit, &err);
        if (exit == 0) log << "appended " << cells[0] << "\n";
        if (exit != 0) log << "refused " << cells[0] << " " << err;
      }
    });
  }
  day.Start("delete", [&](std::ofstream& log) {
    for (int k = 1; k <= kDeletes; ++k) {
      int exit = -1;
      std::string err;
      (void)Tool({"delete", Table("vrk1base.dbf"), "1"}, "", &exit, &err);
      if (exit != 0) log << "refused " << err;
    }
  });
  day.Start("pack", [&](std::ofstream& log) {
    for (int k = 1; k <= kPacks; ++k) {
      int exit = -1;
      std::string err;
      (void)Tool({"pack", Table(k % 3 == 0 ? "vrk1dyn.dbf" : "vrk1base.dbf")}, "", &exit, &err);
      // Refused while others have the table open (225): a pack needs it to itself.
      if (exit != 0) log << "refused " << err;
    }
  });
  day.Start("index", [&](std::ofstream& log) {
    const std::string index = (site_.Catalogue() / "team.ndx").string();
    for (int k = 1; k <= kIndexBuilds; ++k) {
      int exit = -1;
      std::string err;
      (void)Tool({"index", Table("vrk1base.dbf"), "IDENT", index}, "", &exit, &err);
      if (exit != 0) log << "refused " << err;
      const Material& m = read[static_cast<size_t>(k) % read.size()];
      const std::string row =
          Tool({"find", Table("vrk1base.dbf"), index, m.ident}, "", &exit, &err);
      // A pack since the build: out of date (223), never another row, never "not found".
      if (exit == 1 || (exit == 0 && Cells(row)[0] != m.ident)) {
        log << "bad: find " << m.ident << " answered " << exit << " " << row << err;
      }
    }
  });
  for (int r = 1; r <= kSheetReaders; ++r) {
    day.Start("sheets" + std::to_string(r), [&, r](std::ofstream& log) {
      for (int k = 1; k <= kSheetsEach; ++k) {
        const Material& m = read[static_cast<size_t>(k + r) % read.size()];
        const fs::path project = Project("sheets" + std::to_string(r), m.ident);
        fs::remove(fs::path(project).replace_extension(".txt"));
        const ProgramRun run = site_.Run({project.string(), "/I"});
        if (run.exitCode != 0) {
          log << "bad: /I of " << m.ident << " ended with " << run.exitCode << ": " << run.err;
          continue;
        }
        const std::string problem =
            SheetProblem(SheetAsUtf8(fs::path(project).replace_extension(".txt")), m);
        if (!problem.empty()) log << "bad: " << problem << "\n";
      }
    });
  }
  day.Start("compare", [&](std::ofstream& log) {
    for (int k = 1; k <= kComparisons; ++k) {
      const Material& first = read[static_cast<size_t>(k) % read.size()];
      const Material& second = read[static_cast<size_t>(k + 1) % read.size()];
      const fs::path project = Project("compare", first.ident);
      const ProgramRun run = site_.Run({project.string(), "/CMPI", second.ident});
      if (run.exitCode != 0) {
        log << "bad: /CMPI of " << first.ident << " ended with " << run.exitCode << ": " << run.err;
        continue;
      }
      const std::string sheet = SheetAsUtf8(fs::path(project).replace_extension(".txt"));
      for (const auto& [n, m] : {std::pair{1, first}, std::pair{2, second}}) {
        const std::string line =
            "Werkstoff " + std::to_string(n) + ":  " + m.name + "  (" + m.ident + ")";
        if (sheet.find(line) == std::string::npos) log << "bad: no \"" << line << "\"\n" << sheet;
      }
    }
  });
  const TempFolder windowTemporary;
  day.Start("window", [&](std::ofstream& log) {
    WindowSession(site_.Catalogue(), windowTemporary.Path(), windowMaterial, log);
  });
  const std::map<std::string, std::vector<std::string>> logs = day.End();

  // Nothing went wrong: no sheet, selection or index named another material.
  std::vector<std::string> appended;
  std::string lastWindowWrite;
  for (const auto& [actor, lines] : logs) {
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.starts_with("bad")) << actor << ": " << line;
      if (line.starts_with("appended ")) appended.push_back(line.substr(9));
      if (line.starts_with("wrote ")) lastWindowWrite = "Fenster " + line.substr(6);
    }
  }
  EXPECT_EQ(appended.size(), size_t{kAppenders * kAppendsEach}) << "appends refused";
  // An independent reader finds every append and the window's last write.
  const ProgramRun rows = RunCommand({"/usr/bin/python3", "-c",
                                      "import dbfread, sys\n"
                                      "for r in dbfread.DBF(sys.argv[1], encoding='cp850'):\n"
                                      "    print(r['IDENT'] + '\\t' + r['INFO2'])\n",
                                      Table("vrk1base.dbf").string()});
  ASSERT_EQ(rows.exitCode, 0) << rows.err;
  std::map<std::string, std::string> info;
  for (const std::string& line : Lines(rows.out)) {
    const std::vector<std::string> cells = Cells(line);
    info[cells[0]] = cells.size() > 1 ? cells[1] : "";
  }
  for (const std::string& ident : appended) EXPECT_TRUE(info.contains(ident)) << ident << " lost";
  ASSERT_FALSE(lastWindowWrite.empty()) << "the window never wrote";
  EXPECT_EQ(info[windowMaterial], lastWindowWrite);
  for (const Material& m : read) EXPECT_TRUE(info.contains(m.ident)) << m.ident;
  // The catalogue holds its tables and the index, nothing left by a program.
  for (const fs::directory_entry& entry : fs::directory_iterator(site_.Catalogue())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.ends_with(".dbf") || name == "team.ndx") << name << " left behind";
  }
}

}  // namespace
}  // namespace vrk1
