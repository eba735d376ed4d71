#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace vrk1::testing {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What the child does before it becomes the program.
struct ChildSetup {
  std::string input = "/dev/null";
  std::string out;
  std::string err;
  std::string tmpDir;  // empty: TMPDIR as inherited
  std::vector<std::string> unsetEnv;
  std::string workingDir;
};

pid_t Start(const std::vector<std::string>& argv, const ChildSetup& setup) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int in = open(setup.input.c_str(), O_RDONLY);
  const int out = open(setup.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err =
      setup.err == setup.out ? out : open(setup.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (!setup.tmpDir.empty()) setenv("TMPDIR", setup.tmpDir.c_str(), 1);
  for (const std::string& name : setup.unsetEnv) unsetenv(name.c_str());
  if (!setup.workingDir.empty() && chdir(setup.workingDir.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unsetEnv, const std::string& workingDir,
                      const std::string& tmpDir, const std::string& input) {
  // Output goes through files rather than pipes, so a program that writes much to both
  // streams never waits for the test. The program keeps fixed file names (the index
  // files among them) in its temporary folder, so runs from tests that CTest starts side
  // by side each get one of their own.
  const TempFolder files;
  const TempFolder tmpdir;
  ChildSetup setup{files / "in",  files / "out",
                   files / "err", tmpDir.empty() ? tmpdir.String() : tmpDir,
                   unsetEnv,      workingDir};
  WriteText(setup.input, input);
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  ProgramRun run;
  run.exitCode = WaitForProgram(Start(argv, setup));
  run.out = Slurp(setup.out);
  run.err = Slurp(setup.err);
  return run;
}

ProgramRun RunCommand(const std::vector<std::string>& argv, const std::string& input) {
  return RunProgram(argv.at(0), {argv.begin() + 1, argv.end()}, {}, "", "", input);
}

pid_t StartProgram(const std::vector<std::string>& argv, const std::string& inputFile,
                   const std::string& outputFile) {
  ChildSetup setup;
  setup.input = inputFile;
  setup.out = setup.err = outputFile;
  return Start(argv, setup);
}

int WaitForProgram(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string BuiltProgram(const std::string& name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path() / name).string();
}

}  // namespace vrk1::testing
