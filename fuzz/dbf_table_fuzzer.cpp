// Opens arbitrary bytes as a table with a memo file and reads every record and memo
// text. Malformed input must end in an engine error with a known code, never a crash.
//
// Input: 2 bytes (LE) length of the table part, the table bytes, then the memo bytes
// (written as both the .dbt and the .fpt file).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/vrk1-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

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
  const std::string table = Folder() + "/t.dbf";
  Put(table, data + 2, split);
  Put(Folder() + "/t.dbt", data + 2 + split, size - 2 - split);
  Put(Folder() + "/t.fpt", data + 2 + split, size - 2 - split);
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors);
  try {
    Exercise(engine, table);
  } catch (const ERodizError& error) {
    if (CodeText(error.Code()) == "Unbekannter Fehler") std::abort();
  }
  return 0;
}
