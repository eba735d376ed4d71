// Opens arbitrary bytes as a table with a memo file and reads every record and memo
// text. Malformed input must end in an engine error with a known code, never a crash.
//
// Input: 2 bytes (LE) length of the table part, the table bytes, then the memo bytes
// (put as both the .dbt and the .fpt file). The files live in memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "util/platform/memory_file_system.h"

namespace {

void Exercise(vrk1::dbf::EngineContext& engine, const std::string& path) {
  using namespace vrk1::dbf;
  std::optional<TableFile> table = TableFile::Open(engine, path, {false, true});
  if (!table) return;
  RecordValues values;
  const uint32_t count = std::min<uint32_t>(table->RecordCount(), 5000);
  for (uint32_t n = 1; n <= count; ++n) {
    if (!table->ReadRecord(n, n % 2 == 0 ? ReadMode::Sequential : ReadMode::Fresh)) return;
    table->Unpack(values);
    for (size_t f = 0; f < table->Fields().size(); ++f) {
      if (table->Fields()[f].type == 'M' && table->HasMemo()) {
        if (!table->ReadMemo(values.fields[f].integer)) return;
      }
    }
    // Packing the values again must stay inside the record.
    table->Pack(values);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vrk1::dbf;
  if (size < 2) return 0;
  const size_t split = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  vrk1::platform::MemoryFileSystem files;
  files.PutFile("t.dbf", bytes.substr(0, split));
  files.PutFile("t.dbt", bytes.substr(split));
  files.PutFile("t.fpt", bytes.substr(split));
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &files);
  try {
    Exercise(engine, "t.dbf");
  } catch (const ERodizError& error) {
    if (CodeText(error.Code()) == "Unbekannter Fehler") std::abort();
  }
  return 0;
}
