/*
 * Delivers raw bytes either by writing them straight to a device path or by running a command line
 * with the bytes on its standard input. Each failure becomes an OEM message.
 */
#include "help/printer_port.h"

#include <cstring>
#include <vector>

#include "util/code_pages.h"
#include "util/platform/file_writer.h"
#include "util/platform/program_start.h"

namespace vrk1 {
namespace {

// strerror text is converted from UTF-8 to code page 850 so it can be joined with the other OEM
// messages.
std::string Reason(int error) {
  return Utf8ToCp850(std::strerror(error));
}

// Failures are checked in order: start, writing the input, exit code. The first nonzero one is
// reported after the program name.
std::string RunWithInput(const std::vector<std::string>& args, std::string_view bytes) {
  const platform::ProgramRun run = platform::RunWithInput(args, bytes);
  if (run.startError != 0) return args[0] + ": " + Reason(run.startError);
  if (run.inputError != 0) return args[0] + ": " + Reason(run.inputError);
  if (run.exitCode != 0) return args[0] + ": Exit-Code " + std::to_string(run.exitCode);
  return {};
}

}  // namespace

std::string SendToPrinterPort(const std::string& command, std::string_view bytes) {
  if (!command.empty() && command.front() == '/' && command.find(' ') == std::string::npos) {
    if (const int error = platform::WriteToDevice(command, bytes)) {
      return command + ": " + Reason(error);
    }
    return {};
  }
  const std::vector<std::string> args = platform::SplitCommandLine(command);
  if (args.empty()) return Oem("kein Druckbefehl eingestellt");
  return RunWithInput(args, bytes);
}

}  // namespace vrk1
