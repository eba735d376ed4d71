// The batch modes when things go wrong: damaged catalogues, two programs side by side,
// tables held by other programs, hostile project files, an unusable temporary folder.
// Every case ends with 0 and a whole drawing or with 1 and a message; never with an
// engine number, a hang, or a file written over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/program_site.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using vrk1::testing::BuiltProgram;
using vrk1::testing::ProgramRun;
using vrk1::testing::RunProgram;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using Site = vrk1::testing::ProgramSite;

// The demo project's lines, each with its CR; written back with LF after each.
std::vector<std::string> ProjectLines(const Site& site) {
  std::vector<std::string> lines;
  std::istringstream in(Slurp(site / "welle.vrk"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

// Damage applied to a copy of vrk1base.dbf.
void Truncate(const std::string& path, off_t size) {
  ASSERT_EQ(truncate(path.c_str(), size), 0);
}
void Poke(const std::string& path, off_t offset, char byte) {
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, &byte, 1, offset), 1);
  close(fd);
}

TEST(BatchReliability, DamagedCataloguesEndTheRunWithOneAndTheEngineMessage) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* message;
  } kDamages[] = {
      {"truncated header", [](const std::string& p) { Truncate(p, 20); }, "Fehler Nr. "},
      {"wrong version byte", [](const std::string& p) { Poke(p, 0, 0x42); }, "Fehler Nr. 210"},
      {"bad field type", [](const std::string& p) { Poke(p, 32 + 11, '?'); }, "Fehler Nr. "},
      {"records cut off", [](const std::string& p) { Truncate(p, fs::file_size(p) / 2); },
       "Fehler Nr. "},
      {"empty file", [](const std::string& p) { Truncate(p, 0); }, "Fehler Nr. "},
  };
  for (const auto& damage : kDamages) {
    Site site;
    const std::string table = (site.Catalogue() / "vrk1base.dbf").string();
    damage.damage(table);
    const ProgramRun run = site.Batch("welle.vrk", "/CAD1:9");
    EXPECT_EQ(run.exitCode, 1) << damage.name << "\n" << run.err;
    EXPECT_NE(run.err.find(damage.message), std::string::npos) << damage.name << "\n" << run.err;
    EXPECT_EQ(run.err.find("Programm angehalten"), std::string::npos) << damage.name;
    EXPECT_FALSE(fs::exists(site / "welle.dxf")) << damage.name;
  }
}

// Two programs of one user with different catalogues, started together again and again
// with one temporary folder: each must draw its own material's values.
TEST(BatchReliability, ProgramsSideBySideWithDifferentCataloguesKeepTheirIndexes) {
  vrk1::testing::TempFolder sources;
  const fs::path root = VRK1_SOURCE_DIR;
  fs::copy(root / "data/catalogue", sources.Path() / "tsv", fs::copy_options::recursive);
  fs::remove_all(sources.Path() / "tsv/dbf");
  std::string base = Slurp(sources.Path() / "tsv/vrk1base.tsv");
  // The row of 42CrMo4 that holds the project's 40 mm.
  const size_t at = base.find("VER-43\t42CrMo4\t1.7225\t3\t1000");
  ASSERT_NE(at, std::string::npos);
  base.replace(base.find("1000", at), 4, "1234");
  std::ofstream(sources.Path() / "tsv/vrk1base.tsv", std::ios::binary) << base;
  const ProgramRun made =
      RunProgram(BuiltProgram("vrk1-make-catalogue"), {sources / "tsv", sources / "changed"});
  ASSERT_EQ(made.exitCode, 0) << made.err;

  Site shipped;
  Site changed(sources.Path() / "changed");
  vrk1::testing::TempFolder sharedTmp;
  for (int round = 0; round < 4; ++round) {
    ProgramRun a, b;
    std::thread first([&] { a = shipped.Batch("welle.vrk", "/CAD5:9", sharedTmp.String()); });
    std::thread second([&] { b = changed.Batch("welle.vrk", "/CAD5:9", sharedTmp.String()); });
    first.join();
    second.join();
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const std::string drawnA = Slurp(shipped / "welle.txt");
    const std::string drawnB = Slurp(changed / "welle.txt");
    // Rm of the project's 40 mm: that of 16 < d <= 40 mm, as each catalogue holds it.
    EXPECT_NE(drawnA.find("Rm= 1000 MPa"), std::string::npos) << round;
    EXPECT_NE(drawnB.find("Rm= 1234 MPa"), std::string::npos) << round;
  }
  // Each program removed its own run folder. What stays are the indexes kept for the next
  // run, one per table state: the two catalogues' base tables have one each.
  int keptBaseIndexes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sharedTmp.Path())) {
    if (entry.is_directory()) continue;
    EXPECT_EQ(entry.path().parent_path().filename(), "indexes") << entry.path();
    if (entry.path().filename().string().starts_with("vrk1bas1-")) ++keptBaseIndexes;
  }
  EXPECT_EQ(keptBaseIndexes, 2);
}

TEST(BatchReliability, AProjectNamedLikeItsDrawingIsNeverOverwritten) {
  Site site;
  const std::string project = Slurp(site / "welle.vrk");
  for (const auto& [name, mode] : {std::pair{"p.dxf", "/CAD1:1"}, std::pair{"q.igs", "/CAD2:9"},
                                   std::pair{"x.txt", "/CAD5:4"}}) {
    std::ofstream(site / name, std::ios::binary) << project;
    const ProgramRun run = site.Batch(name, mode);
    EXPECT_EQ(run.exitCode, 1) << name << run.err;
    EXPECT_NE(run.err.find("Projektdatei"), std::string::npos) << run.err;
    EXPECT_EQ(Slurp(site / name), project) << name;
  }
}

// The process, other than those given, that has the file open; 0 when there is none.
pid_t ProcessWithFileOpen(const fs::path& file, std::initializer_list<pid_t> others) {
  std::error_code ec;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
    const std::string name = process.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (std::find(others.begin(), others.end(), pid) != others.end()) continue;
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", ec)) {
      if (fs::read_symlink(fd.path(), ec) == file) return pid;
    }
  }
  return 0;
}

// Whether the process sleeps in a pause, as it does between two tries of a lock; the
// kernel tells its parent which system call it is in.
bool Pausing(pid_t pid) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return (call >> number) && (number == SYS_clock_nanosleep || number == SYS_nanosleep);
}

// Another program holds the base table exclusively (a pack, an index build) until the
// batch run has opened it and is seen pausing between two tries of its lock, then lets
// go: the run waits instead of failing with 32. The hold ends on what the run does, not
// after a time, so a slow machine tests the wait as a fast one does.
TEST(BatchReliability, ATableHeldForAMomentIsWaitedFor) {
  Site site;
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    dbf::ErrorReporter errors;
    errors.SetReporting(false);
    dbf::EngineContext engine(errors);
    auto table =
        dbf::TableFile::Open(engine, (site.Catalogue() / "vrk1base.dbf").string(), {true, false});
    const char state = table ? '1' : '0';
    (void)!write(ready[1], &state, 1);
    char go = 0;
    (void)!read(release[0], &go, 1);
    _exit(0);
  }
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, '1');
  const fs::path file = fs::canonical(site.Catalogue() / "vrk1base.dbf");
  std::atomic<bool> runEnded{false};
  std::atomic<bool> seenWaiting{false};
  // The watcher is this process, the run's parent, which may read its system call.
  std::thread watcher([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!runEnded && std::chrono::steady_clock::now() < deadline) {
      const pid_t run = ProcessWithFileOpen(file, {getpid(), holder});
      if (run != 0 && Pausing(run)) {
        seenWaiting = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    (void)!write(release[1], "x", 1);
  });
  const ProgramRun run = site.Batch("welle.vrk", "/CAD1:9");
  runEnded = true;
  watcher.join();
  int held = 0;
  waitpid(holder, &held, 0);
  EXPECT_TRUE(seenWaiting) << "the run was never seen pausing for the lock (/proc/PID/syscall)";
  EXPECT_TRUE(WIFEXITED(held) && WEXITSTATUS(held) == 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(site / "welle.dxf"));
  for (const int end : {ready[0], ready[1], release[0], release[1]}) close(end);
}

TEST(BatchReliability, HostileProjectFilesAreRefusedQuickly) {
  Site site;
  fs::create_symlink("/dev/zero", site / "zero.vrk");
  ASSERT_EQ(mkfifo((site / "fifo.vrk").c_str(), 0600), 0);
  std::string thin = Slurp(site / "welle.vrk");
  std::ofstream(site / "dick.vrk", std::ios::binary) << thin;
  // The thickness is line 15; a negative one drew "Re = 1.8e35 MPa".
  std::vector<std::string> lines;
  std::istringstream in(thin);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 16u);
  for (const auto& [name, value, line] :
       {std::tuple{"neg.vrk", "-40\r", 14}, std::tuple{"big.vrk", "5000\r", 14},
        std::tuple{"stress.vrk", "1e300\r", 10}}) {
    std::vector<std::string> changed = lines;
    changed[static_cast<size_t>(line)] = value;
    std::ofstream out(site / name, std::ios::binary);
    for (const std::string& l : changed) out << l << '\n';
  }
  for (const char* name : {"zero.vrk", "fifo.vrk", "neg.vrk", "big.vrk", "stress.vrk"}) {
    const ProgramRun run = site.Batch(name, "/CAD1:9");
    EXPECT_EQ(run.exitCode, 1) << name << run.err;
    EXPECT_NE(run.err.find("Projektdatei"), std::string::npos) << name << run.err;
  }
  EXPECT_FALSE(fs::exists(site / "neg.dxf"));
}

// A project value must be a whole decimal number: each text that once read as σm = 0 (or
// any other line's 0) ends the run with 1 and names the line; no drawing is written.
TEST(BatchReliability, ProjectNumbersThatAreNoNumbersEndTheRunNamingTheLine) {
  Site site;
  const std::vector<std::string> lines = ProjectLines(site);
  ASSERT_GE(lines.size(), 16u);
  const struct {
    size_t line;
    const char* value;
  } kCases[] = {{11, "NaN"},  {11, "inf"},  {11, "1e999"}, {11, "150abc"},
                {11, "0x10"}, {13, "0x10"}, {15, "40mm"},  {16, "two"}};
  for (const auto& c : kCases) {
    std::vector<std::string> changed = lines;
    changed[c.line - 1] = std::string(c.value) + "\r";
    WriteLines(site / "bad.vrk", changed);
    const ProgramRun run = site.Batch("bad.vrk", "/CAD1:1");
    EXPECT_EQ(run.exitCode, 1) << c.value << run.err;
    const std::string named = "Zeile " + std::to_string(c.line) + ": \"" + c.value + "\"";
    EXPECT_NE(run.err.find(named), std::string::npos) << c.value << run.err;
    EXPECT_FALSE(fs::exists(site / "bad.dxf")) << c.value;
  }
}

TEST(BatchReliability, AProjectWithoutIdentCodeIsRefused) {
  Site site;
  std::vector<std::string> lines = ProjectLines(site);
  ASSERT_GE(lines.size(), 16u);
  lines[8] = "\r";  // the ident code
  WriteLines(site / "leer.vrk", lines);
  for (const char* mode : {"/CAD1:1", "/CAD5:9", "/I"}) {
    const ProgramRun run = site.Batch("leer.vrk", mode);
    EXPECT_EQ(run.exitCode, 1) << mode << run.err;
    EXPECT_NE(run.err.find("Ident-Code fehlt"), std::string::npos) << mode << run.err;
  }
  EXPECT_FALSE(fs::exists(site / "leer.dxf"));
  EXPECT_FALSE(fs::exists(site / "leer.txt"));
}

// A CAD setting no drawing can carry was only "Falsches numerisches Format" after the
// drawing had begun; the message names the setting, and no drawing is written.
TEST(BatchReliability, AnUnusableCadSettingIsNamed) {
  for (const auto& [label, value] :
       {std::pair{"Textbreitenfaktor CAD", "1e300"}, std::pair{"Textwinkel", "-1e300"}}) {
    for (const char* mode : {"/CAD1:9", "/CAD2:9", "/CAD5:9", "/CAD6:9"}) {
      Site site;
      std::string config = Slurp(site / "vrk1.cfg");
      const size_t at = config.find(std::string(label) + "\r\n");
      ASSERT_NE(at, std::string::npos);
      const size_t value_at = at + std::string(label).size() + 2;
      config.replace(value_at, config.find("\r\n", value_at) - value_at, value);
      std::ofstream(site / "vrk1.cfg", std::ios::binary) << config;
      const ProgramRun run = site.Batch("welle.vrk", mode);
      EXPECT_EQ(run.exitCode, 1) << label << mode << run.err;
      EXPECT_NE(run.err.find(std::string("\"") + label + "\""), std::string::npos)
          << mode << run.err;
      EXPECT_EQ(run.err.find("Falsches numerisches Format"), std::string::npos) << run.err;
      for (const char* ext : {".dxf", ".igs", ".txt", ".svg"}) {
        EXPECT_FALSE(fs::exists(site / ("welle" + std::string(ext)))) << mode;
      }
    }
  }
}

// A catalogue folder with umlauts in vrk1.cfg worked only in code page 850, the encoding
// the program writes; UTF-8 (another editor) and Windows-1252 (a Windows editor) name the
// same folder.
TEST(BatchReliability, CatalogueFoldersWithUmlautsReadInEveryEncoding) {
  for (const char* encoding : {"850", "UTF-8", "1252"}) {
    Site site;
    const fs::path folder = site.Path() / "Katalog Prüfstände";
    fs::rename(site.Catalogue(), folder);
    const std::string utf8 = folder.string();
    const std::string stored = std::string(encoding) == "850"    ? Oem(utf8)
                               : std::string(encoding) == "1252" ? Utf8ToCp1252(utf8)
                                                                 : utf8;
    std::string config = Slurp(site / "vrk1.cfg");
    const std::string old = site.Catalogue().string();
    ASSERT_NE(config.find(old), std::string::npos);
    config.replace(config.find(old), old.size(), stored);
    std::ofstream(site / "vrk1.cfg", std::ios::binary) << config;
    const ProgramRun run = site.Batch("welle.vrk", "/CAD5:9");
    EXPECT_EQ(run.exitCode, 0) << encoding << run.err;
    EXPECT_TRUE(fs::exists(site / "welle.txt")) << encoding;
    EXPECT_EQ(run.err.find("DBF Ordner"), std::string::npos) << encoding << run.err;
  }
}

// $TMPDIR/vrk1-<user> is a file: the run says which folder it cannot use and ends with 1;
// no index file lands in the current folder.
TEST(BatchReliability, AnUnusableTemporaryFolderIsNamedNeverReplaced) {
  Site site;
  vrk1::testing::TempFolder tmp;
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  std::ofstream(tmp / ("vrk1-" + std::string(account->pw_name))) << "not a folder";
  const ProgramRun run = site.Batch("welle.vrk", "/CAD1:9", tmp.String());
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find(tmp.String() + "/vrk1-"), std::string::npos) << run.err;
  for (const auto& entry : fs::directory_iterator(site / "")) {
    EXPECT_NE(entry.path().extension(), ".ndx") << entry.path();
  }
}

}  // namespace
}  // namespace vrk1
