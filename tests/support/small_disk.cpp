#include "support/small_disk.h"

namespace vrk1::testing {
namespace {

constexpr int kNoNamespace = 77;

}  // namespace

std::optional<ProgramRun> RunOnSmallDisk(const std::string& folder, int kibibytes,
                                         const std::string& script,
                                         const std::vector<std::string>& args) {
  const std::string mount = "mount -t tmpfs -o size=" + std::to_string(kibibytes) +
                            "k tmpfs \"$0\" || exit " + std::to_string(kNoNamespace) + "\n";
  std::vector<std::string> words = {"--user", "--map-root-user", "--mount", "/bin/sh",
                                    "-c",     mount + script,    folder};
  words.insert(words.end(), args.begin(), args.end());
  ProgramRun run =
      RunProgram("/usr/bin/unshare", words, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  const bool refused =
      run.exitCode == kNoNamespace || (run.exitCode != 0 && run.err.rfind("unshare:", 0) == 0);
  if (refused) return std::nullopt;
  return run;
}

}  // namespace vrk1::testing
