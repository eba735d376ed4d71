// Opens arbitrary bytes as the index of a small table, walks it both ways and whole,
// searches it and inserts and removes a key. Damaged indexes must end in reported errors, never in
// crashes or endless loops.
//
// Input: 1 byte length of the search key, the key, then the index file. The files live
// in memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "util/platform/memory_file_system.h"

namespace {

using namespace vrk1::dbf;

constexpr int kSteps = 300;

struct Fixture {
  Fixture() : engine(errors, nullptr, &files) {
    errors.SetReporting(false);
    if (!TableFile::Create(engine, "t.dbf", {{"K", 'C', 4, 0}, {"N", 'N', 5, 0}})) std::abort();
    table.emplace(*TableFile::Open(engine, "t.dbf", {true}));
    for (int i = 0; i < 40; ++i) {
      table->BlankBuffer();
      table->MutableBuffer()[1] = static_cast<char>('A' + i % 26);
      if (!table->AppendRecord()) std::abort();
    }
    fields.emplace(*table);
  }
  vrk1::platform::MemoryFileSystem files;
  ErrorReporter errors;
  EngineContext engine;
  std::optional<TableFile> table;
  std::optional<TableFieldSource> fields;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size < 1) return 0;
  const size_t keyLength = std::min<size_t>(data[0], size - 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), keyLength);
  fixture.files.PutFile(
      "i.ndx",
      std::string_view(reinterpret_cast<const char*>(data) + 1 + keyLength, size - 1 - keyLength));
  std::optional<NdxFile> index =
      NdxFile::Open(fixture.engine, {*fixture.table, *fixture.fields}, "i.ndx");
  if (!index) return 0;
  if (index->First()) {
    for (int i = 0; i < kSteps && !index->Eof(); ++i) {
      if (!index->Next()) break;
    }
  }
  if (index->Last()) {
    for (int i = 0; i < kSteps && !index->Bof(); ++i) {
      if (!index->Prev()) break;
    }
  }
  std::vector<uint32_t> order;
  (void)index->RecordNumbers(&order);
  size_t compared = 0;
  const std::string key = index->SearchKey(text, data[0] % 2 == 0, &compared);
  if (index->Seek(key, compared)) (void)index->Matches(key, compared);
  const std::string stored =
      index->Key().Numeric() ? index->Key().StoreNumber(keyLength) : index->Key().StoreText(text);
  if (index->Insert(stored, 7)) (void)index->Remove(stored, 7, "[SoftSyncIndex]");
  return 0;
}
