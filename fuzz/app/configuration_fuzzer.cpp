// Arbitrary bytes read as a configuration file: no crash, and from the first save on the
// file stays the same through every further read and save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/configuration_file.h"

namespace {

std::string ReadAndWrite(const std::string& text) {
  vrk1::Settings settings;
  ParseConfiguration(text, settings, "/start");
  return vrk1::FormatConfiguration(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string saved =
      ReadAndWrite(ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size)));
  if (ReadAndWrite(saved) != saved) std::abort();
  return 0;
}
