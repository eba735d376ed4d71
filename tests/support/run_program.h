#pragma once
// The one way tests start programs: an argument list, no shell, standard input from a
// text (or /dev/null), standard output and error collected.
#include <sys/types.h>

#include <string>
#include <vector>

namespace vrk1::testing {

struct ProgramRun {
  int exitCode = -1;  // the exit status; 128 + the signal when a signal ended the program
  std::string out;
  std::string err;
};

// unsetEnv names variables removed from the child's environment. The child's TMPDIR is
// tmpDir, or when that is empty a fresh folder, removed after the run. input is written
// to the program's standard input.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unsetEnv = {},
                      const std::string& workingDir = "", const std::string& tmpDir = "",
                      const std::string& input = "");

// The same for argv[0] with the arguments argv[1..].
ProgramRun RunCommand(const std::vector<std::string>& argv, const std::string& input = "");

// Starts argv in the background with standard input from inputFile and standard output
// and error into outputFile; WaitForProgram gives its exit code as ProgramRun has it.
pid_t StartProgram(const std::vector<std::string>& argv, const std::string& inputFile,
                   const std::string& outputFile);
int WaitForProgram(pid_t pid);

// build/bin/<name>, found beside the running test executable.
std::string BuiltProgram(const std::string& name);

}  // namespace vrk1::testing
