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

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unsetEnv, const std::string& workingDir,
                      const std::string& tmpDir) {
  char outName[] = "/tmp/vrk1-run-out-XXXXXX";
  char errName[] = "/tmp/vrk1-run-err-XXXXXX";
  const int outFd = mkstemp(outName);
  const int errFd = mkstemp(errName);
  // The program keeps fixed file names (the index files among them) in its temporary
  // folder, so runs from tests that CTest starts side by side each get one of their own.
  const TempFolder tmpdir;
  ProgramRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("TMPDIR", tmpDir.empty() ? tmpdir.String().c_str() : tmpDir.c_str(), 1);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    for (const std::string& name : unsetEnv) unsetenv(name.c_str());
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  close(outFd);
  close(errFd);
  run.out = Slurp(outName);
  run.err = Slurp(errName);
  unlink(outName);
  unlink(errName);
  return run;
}

std::string BuiltProgram(const std::string& name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path() / name).string();
}

}  // namespace vrk1::testing
