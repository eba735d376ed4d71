#pragma once
// Raw printing to a printer port "LPT1".."LPT4": each port maps to a configured raw print
// command (default "lp -o raw") or a device path.
#include <string>
#include <string_view>

namespace vrk1 {

// Sends bytes unchanged through a port's raw print command. A command that begins with
// "/" and has no blank is a device or file written to directly; any other command is
// started without a shell, gets the bytes on its standard input and is waited for.
// Returns "" when the bytes were delivered, else the reason (OEM).
[[nodiscard]] std::string SendToPrinterPort(const std::string& command, std::string_view bytes);

}  // namespace vrk1
