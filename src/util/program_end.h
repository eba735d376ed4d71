#pragma once
// Raised where the program ends by the user's choice deep inside a command (the user gave
// up on something the program cannot run without). Not a std::exception, so no command
// boundary takes it for an error it may show and survive: it unwinds, releasing every
// resource on the way, to the program's top level, which ends with the code.
namespace vrk1 {

struct ProgramEnd {
  int exitCode;
};

}  // namespace vrk1
