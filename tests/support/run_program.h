#pragma once
// Runs a built program with an argument list (no shell) and collects what it printed.
#include <string>
#include <vector>

namespace vrk1::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// unsetEnv names variables removed from the child's environment. The child's TMPDIR is
// tmpDir, or when that is empty a fresh folder, removed after the run.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unsetEnv = {},
                      const std::string& workingDir = "", const std::string& tmpDir = "");

// build/bin/<name>, found beside the running test executable.
std::string BuiltProgram(const std::string& name);

}  // namespace vrk1::testing
