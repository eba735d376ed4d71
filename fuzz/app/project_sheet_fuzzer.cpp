// Arbitrary bytes read as a saved sheet: no crash, one line per row, and the lines read
// back unchanged through the copy the spreadsheet is given. (Only for plain ASCII: a copy
// in the Windows code page may happen to be well-formed UTF-8 as well.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/project_file.h"
#include "app/project_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string sheet(reinterpret_cast<const char*>(data), size);
  const std::string lines = vrk1::ProjectTextFromSheet(sheet);
  (void)vrk1::ReadProjectText(lines);
  bool ascii = true;
  for (const unsigned char c : lines) ascii = ascii && c < 0x80;
  if (ascii && vrk1::ProjectTextFromSheet(vrk1::SheetCopyOfProject(lines)) != lines) std::abort();
  return 0;
}
