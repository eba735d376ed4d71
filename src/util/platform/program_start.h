#pragma once
// Starting an external program from a configured command line: split into words, started
// without a shell, detached in a session of its own, never waited for. A batch file the
// program wrote itself is run with /bin/sh.
#include <string>
#include <string_view>
#include <vector>

namespace vrk1::platform {

// Words of a command line: blanks separate words, double quotes group blanks into a
// word, three double quotes in a row stand for one literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The argument list a configured command line starts: the words, or /bin/sh and the
// file when the line names only a batch file (".BAT", any case).
std::vector<std::string> CommandArguments(std::string_view commandLine);

// Starts args[0] (searched on PATH) with standard input and output on /dev/null and
// returns at once: 0 when the program was started, otherwise the errno value of the
// failed start (ENOENT for a program that is not there).
[[nodiscard]] int StartDetached(const std::vector<std::string>& args);

}  // namespace vrk1::platform
