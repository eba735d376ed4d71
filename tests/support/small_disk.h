#pragma once
// A real full disk for end-to-end tests: a script runs in a private mount namespace in
// which a folder is a fresh tmpfs of a few kilobytes, so programs meet ENOSPC from the
// kernel itself, in every write path, not a simulation of it.
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace vrk1::testing {

// Runs script with /bin/sh; $0 is the mounted folder (it must exist), $1... are args.
// The mount vanishes with the script, so it checks what it needs before it ends.
// nullopt when this machine allows no user and mount namespace.
std::optional<ProgramRun> RunOnSmallDisk(const std::string& folder, int kibibytes,
                                         const std::string& script,
                                         const std::vector<std::string>& args = {});

}  // namespace vrk1::testing
