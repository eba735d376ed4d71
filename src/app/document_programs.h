#pragma once
// The five document programs of the Documentation menu: each entry starts its program
// with its file, on its own; nothing waits for it.
#include <functional>
#include <string>
#include <vector>

#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

// Starts a program from its argument list; 0 when started, otherwise an errno value.
using ProgramStarter = std::function<int(const std::vector<std::string>& args)>;

// The argument list of an entry: the words of the program's command line, then the file
// as one argument (blanks and all) unless it is empty. The words stay OEM texts; the
// program starter hands them over as UTF-8.
std::vector<std::string> DocumentArguments(const DocumentEntry& entry);

// Starts document n (1..5) with the hourglass shown; a program that cannot be started
// is said and fails. An entry with nothing to open (no program, or the default opener
// without a file) says what to set and where, and fails too.
Outcome OpenDocument(int n, const Settings& settings, Prompts& prompts,
                     const ProgramStarter& start);

}  // namespace vrk1
