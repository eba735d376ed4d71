// A catalogue a design team shares: two real users of one group take turns at the table
// tool and the batch modes on one folder, and work on it at the same moment. After every
// step each of them can still read and write every file there, and every file keeps the
// folder's group.
//
// The users and their group are made for the run (names unique to it) and removed
// afterwards, which needs root (CI runs as root); otherwise the tests are skipped.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::BuiltProgram;
using testing::ProgramRun;
using testing::RunCommand;
using testing::RunProgram;
using testing::TempFolder;

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How the administrator made the folder the team's (README, "Mehrplatzbetrieb").
enum class Sharing {
  Umask002,    // setgid folder of the group; every member works with umask 002
  DefaultAcl,  // setgid folder with a default ACL for the group; members keep umask 022
};

// Prints, for one user, every file of the folder that user cannot both read and write.
constexpr char kUnusableFiles[] =
    "for f in * .[!.]*; do [ -e \"$f\" ] || continue; "
    "[ -r \"$f\" ] && [ -w \"$f\" ] || echo \"$f\"; done";

class SharedCatalogue : public ::testing::TestWithParam<Sharing> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) {
      GTEST_SKIP() << "two users of one group are made only when the test runs as root "
                      "(CI does); skipped";
    }
    const std::string run =
        std::to_string(getpid()) + "-" + std::to_string(std::random_device{}() % 100000);
    group_ = "vrk1g-" + run;
    members_ = {"vrk1a-" + run, "vrk1b-" + run};
    ASSERT_EQ(Admin({"/usr/sbin/groupadd", group_}), 0);
    groupMade_ = true;
    for (const std::string& member : members_) {
      ASSERT_EQ(
          Admin({"/usr/sbin/useradd", "-M", "-N", "-g", group_, "-s", "/usr/sbin/nologin", member}),
          0);
      usersMade_.push_back(member);
    }
    const group* entry = getgrnam(group_.c_str());
    ASSERT_NE(entry, nullptr);
    gid_ = entry->gr_gid;
    oldMask_ = umask(GetParam() == Sharing::Umask002 ? 002 : 022);

    fs::permissions(scratch_.Path(), fs::perms(0755));
    MakeTeamFolder();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeProgramSite();
    for (const std::string& member : members_) {
      const fs::path home = scratch_.Path() / ("home-" + member);
      fs::create_directories(home);
      ASSERT_EQ(chown(home.c_str(), UserId(member), gid_), 0);
      fs::permissions(home, fs::perms(0700));
      const ProgramRun reach = As(member, {"/bin/sh", "-c",
                                           "test -x " + Site().string() + "/vrk1dbf && test -x " +
                                               Site().string() + "/wvrk1"});
      ASSERT_EQ(reach.exitCode, 0)
          << member << " cannot run the programs in " << Site()
          << ": every folder above it must let other users in; " << reach.err;
    }
  }

  void TearDown() override {
    if (oldMask_) umask(*oldMask_);
    for (const std::string& member : usersMade_) (void)Admin({"/usr/sbin/userdel", member});
    if (groupMade_) (void)Admin({"/usr/sbin/groupdel", group_});
  }

  static int Admin(const std::vector<std::string>& argv) {
    const ProgramRun run = RunCommand(argv);
    if (run.exitCode != 0) ADD_FAILURE() << argv[0] << ": " << run.err;
    return run.exitCode;
  }

  static uid_t UserId(const std::string& name) {
    const ProgramRun run = RunCommand({"/usr/bin/id", "-u", name});
    return static_cast<uid_t>(std::stoul(run.out));
  }

  // The shared folder with the catalogue and a project, as the administrator sets it up:
  // group of the team, setgid, files group-writable.
  void MakeTeamFolder() {
    const fs::path source = VRK1_SOURCE_DIR;
    fs::create_directories(Team());
    for (const auto& entry : fs::directory_iterator(source / "data/catalogue/dbf")) {
      fs::copy_file(entry.path(), Team() / entry.path().filename());
    }
    fs::copy_file(source / "data/demo/welle.vrk", Team() / "welle.vrk");
    ASSERT_EQ(chown(Team().c_str(), 0, gid_), 0);
    ASSERT_EQ(chmod(Team().c_str(), 02770), 0);
    for (const auto& entry : fs::directory_iterator(Team())) {
      ASSERT_EQ(chown(entry.path().c_str(), 0, gid_), 0);
      ASSERT_EQ(chmod(entry.path().c_str(), 0660), 0);
    }
    if (GetParam() == Sharing::DefaultAcl) {
      const std::string entries = "g:" + group_ + ":rwx";
      const ProgramRun acl = RunCommand({"/usr/bin/setfacl", "-m", entries, "-m", "d:" + entries,
                                         "-m", "d:u::rwx,d:g::rwx,d:o::---", Team().string()});
      if (acl.exitCode != 0 && acl.err.find("not supported") != std::string::npos) {
        GTEST_SKIP() << "the file system of the temporary folder has no ACLs: " << acl.err;
      }
      ASSERT_EQ(acl.exitCode, 0) << acl.err;
    }
  }

  // The programs beside a configuration that names the shared folder for the catalogue,
  // as each workstation's configuration does. The members run these copies: the build
  // folder may lie in a folder only its owner may enter (a home folder).
  void MakeProgramSite() {
    fs::create_directories(Site());
    for (const char* program : {"wvrk1", "vrk1dbf"}) {
      fs::copy_file(BuiltProgram(program), Site() / program);
    }
    std::string config = Slurp(fs::path(VRK1_SOURCE_DIR) / "data/vrk1.cfg");
    config.replace(config.find("data/catalogue/dbf"), 18, Team().string());
    std::ofstream(Site() / "vrk1.cfg", std::ios::binary) << config;
    fs::permissions(Site() / "vrk1.cfg", fs::perms(0644));
    fs::permissions(Site(), fs::perms(0755));
  }

  fs::path Team() const { return scratch_.Path() / "team"; }
  fs::path Site() const { return scratch_.Path() / "site"; }
  fs::path Home(const std::string& member) const { return scratch_.Path() / ("home-" + member); }
  const std::string& Member(int n) const { return members_[n]; }

  // argv run by the member in the shared folder, with the member's own home and
  // temporary folder.
  ProgramRun As(const std::string& member, const std::vector<std::string>& argv,
                const std::string& input = "") const {
    std::vector<std::string> args = {"--reuid=" + member, "--regid=" + group_,
                                     "--init-groups",     "--",
                                     "/usr/bin/env",      "HOME=" + Home(member).string()};
    args.insert(args.end(), argv.begin(), argv.end());
    return RunProgram("/usr/bin/setpriv", args, kNoDisplay, Team().string(), Home(member).string(),
                      input);
  }

  ProgramRun Tool(const std::string& member, const std::vector<std::string>& args,
                  const std::string& input = "") const {
    std::vector<std::string> argv = {(Site() / "vrk1dbf").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return As(member, argv, input);
  }

  // Each member can read and write every file of the shared folder, and every file has
  // the folder's group.
  void ExpectEveryFileUsableByEveryone(const std::string& step) const {
    for (const std::string& member : members_) {
      const ProgramRun check = As(member, {"/bin/sh", "-c", kUnusableFiles});
      EXPECT_EQ(check.exitCode, 0) << step << ": " << check.err;
      EXPECT_EQ(check.out, "") << step << ": not readable and writable for " << member;
    }
    for (const auto& entry : fs::directory_iterator(Team())) {
      struct stat info {};
      ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_gid, gid_) << step << ": group of " << entry.path().filename();
    }
  }

  std::string group_;
  std::vector<std::string> members_;
  std::vector<std::string> usersMade_;
  bool groupMade_ = false;
  gid_t gid_ = 0;
  std::optional<mode_t> oldMask_;
  TempFolder scratch_;
};

TEST_P(SharedCatalogue, MembersTakeTurnsWithTheTool) {
  // A row of the base table under a new ident code, to be appended.
  const ProgramRun first = Tool(Member(0), {"dump", "vrk1base.dbf"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::string row = first.out.substr(0, first.out.find('\n') + 1);
  row.replace(0, row.find('\t'), "TEAM-01");
  const struct {
    int member;
    const char* step;
    std::vector<std::string> args;
    std::string input = "";
  } kSteps[] = {
      {0, "index build", {"index", "vrk1base.dbf", "IDENT", "vrk1base.ndx"}},
      {1, "append", {"append", "vrk1base.dbf"}, row},
      {0, "delete", {"delete", "vrk1base.dbf", "1"}},
      {1, "index build over the other's index", {"index", "vrk1base.dbf", "IDENT", "vrk1base.ndx"}},
      {0, "pack", {"pack", "vrk1base.dbf"}},
      {1, "new table", {"create", "notizen.dbf", "IDENT,C,9", "TEXT,C,40"}},
      {0, "append to the other's table", {"append", "notizen.dbf"}, "BAU-01\tgeprüft\n"},
      {1, "index of the new table", {"index", "notizen.dbf", "IDENT", "notizen.ndx"}},
      {0, "delete in the new table", {"delete", "notizen.dbf", "1"}},
      {1, "pack of the other's table", {"pack", "notizen.dbf"}},
  };
  for (const auto& step : kSteps) {
    const ProgramRun run = Tool(Member(step.member), step.args, step.input);
    ASSERT_EQ(run.exitCode, 0) << step.step << ": " << run.err;
    ExpectEveryFileUsableByEveryone(step.step);
  }
  EXPECT_TRUE(fs::exists(Team() / "vrk1base.ndx"));
  EXPECT_NE(Tool(Member(1), {"dump", "vrk1base.dbf"}).out.find("TEAM-01\t"), std::string::npos);
}

TEST_P(SharedCatalogue, MembersTakeTurnsWithTheBatchModes) {
  const std::string wvrk1 = (Site() / "wvrk1").string();
  const ProgramRun sheet = As(Member(0), {wvrk1, "welle.vrk", "/I"});
  EXPECT_EQ(sheet.exitCode, 0) << sheet.err;
  EXPECT_TRUE(fs::exists(Team() / "welle.txt"));
  ExpectEveryFileUsableByEveryone("batch data sheet");
  const ProgramRun drawing = As(Member(1), {wvrk1, "welle.vrk", "/CAD1:9"});
  EXPECT_EQ(drawing.exitCode, 0) << drawing.err;
  EXPECT_TRUE(fs::exists(Team() / "welle.dxf"));
  ExpectEveryFileUsableByEveryone("batch drawing");
  // Each writes the other's file anew.
  for (const auto& [member, mode] : {std::pair{1, "/I"}, std::pair{0, "/CAD1:9"}}) {
    const ProgramRun again = As(Member(member), {wvrk1, "welle.vrk", mode});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    ExpectEveryFileUsableByEveryone(std::string("batch ") + mode + " over the other's file");
  }
}

TEST_P(SharedCatalogue, AppendsAndIndexBuildsAtTheSameMomentLoseNoRecord) {
  ASSERT_EQ(Tool(Member(0), {"create", "runs.dbf", "WHO,C,1", "NR,N,4,0"}).exitCode, 0);
  constexpr int kAppends = 40;
  const std::string tool = (Site() / "vrk1dbf").string();
  const auto appends = [&](const char* who) {
    return "i=1; while [ $i -le " + std::to_string(kAppends) + " ]; do printf '" + who +
           "\\t%d\\n' $i | " + tool + " append runs.dbf || exit 1; i=$((i+1)); done";
  };
  const std::string builds = "i=1; while [ $i -le 10 ]; do " + tool +
                             " index runs.dbf WHO runs.ndx || exit 1; "
                             "i=$((i+1)); done";
  const struct {
    int member;
    std::string script;
  } kWorkers[] = {{0, appends("A")}, {1, appends("B")}, {1, builds}};
  std::vector<pid_t> started;
  std::vector<std::string> logs;
  for (const auto& worker : kWorkers) {
    logs.push_back(scratch_ / ("worker-" + std::to_string(started.size()) + ".log"));
    started.push_back(testing::StartProgram(
        {"/usr/bin/setpriv", "--reuid=" + Member(worker.member), "--regid=" + group_,
         "--init-groups", "--", "/bin/sh", "-c", "cd " + Team().string() + " && " + worker.script},
        "/dev/null", logs.back()));
  }
  for (size_t n = 0; n < started.size(); ++n) {
    EXPECT_EQ(testing::WaitForProgram(started[n]), 0) << Slurp(logs[n]);
  }

  std::set<std::string> expected;
  for (const char* who : {"A", "B"}) {
    for (int i = 1; i <= kAppends; ++i)
      expected.insert(std::string(who) + "\t" + std::to_string(i));
  }
  const ProgramRun dump = Tool(Member(0), {"dump", "runs.dbf"});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  std::multiset<std::string> rows;
  std::istringstream lines(dump.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    rows.insert(line.substr(0, tab + 1) + line.substr(line.find_first_not_of(' ', tab + 1)));
  }
  EXPECT_EQ(rows, std::multiset<std::string>(expected.begin(), expected.end()));
  // An index built now holds every record.
  ASSERT_EQ(Tool(Member(0), {"index", "runs.dbf", "WHO", "runs.ndx"}).exitCode, 0);
  const ProgramRun listed = Tool(Member(1), {"list", "runs.dbf", "--index", "runs.ndx"});
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2 * kAppends);
  ExpectEveryFileUsableByEveryone("appends and index builds at once");
}

INSTANTIATE_TEST_SUITE_P(Sharing, SharedCatalogue,
                         ::testing::Values(Sharing::Umask002, Sharing::DefaultAcl),
                         [](const ::testing::TestParamInfo<Sharing>& info) {
                           return info.param == Sharing::Umask002 ? "Umask002" : "DefaultAcl";
                         });

}  // namespace
}  // namespace vrk1
