// Opens arbitrary bytes as the index of a small table, walks it both ways, searches it
// and inserts and removes a key. Damaged indexes must end in reported errors, never in
// crashes or endless loops.
//
// Input: 1 byte length of the search key, the key, then the index file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"

namespace {

using namespace vrk1::dbf;

constexpr int kSteps = 300;

struct Fixture {
  Fixture() : engine(errors) {
    errors.SetReporting(false);
    char pattern[] = "/tmp/vrk1-ndx-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    folder = made;
    const std::string path = folder + "/t.dbf";
    if (!TableFile::Create(engine, path, {{"K", 'C', 4, 0}, {"N", 'N', 5, 0}})) std::abort();
    table.emplace(*TableFile::Open(engine, path, {true}));
    for (int i = 0; i < 40; ++i) {
      table->BlankBuffer();
      table->MutableBuffer()[1] = static_cast<char>('A' + i % 26);
      if (!table->AppendRecord()) std::abort();
    }
    fields.emplace(*table);
  }
  ErrorReporter errors;
  EngineContext engine;
  std::string folder;
  std::optional<TableFile> table;
  std::optional<TableFieldSource> fields;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size < 1) return 0;
  const size_t keyLength = std::min<size_t>(data[0], size - 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), keyLength);
  const std::string path = fixture.folder + "/i.ndx";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1 + keyLength),
              static_cast<std::streamsize>(size - 1 - keyLength));
  }
  std::optional<NdxFile> index =
      NdxFile::Open(fixture.engine, {*fixture.table, *fixture.fields}, path);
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
  size_t compared = 0;
  const std::string key = index->SearchKey(text, data[0] % 2 == 0, &compared);
  if (index->Seek(key, compared)) (void)index->Matches(key, compared);
  const std::string stored =
      index->Key().Numeric() ? index->Key().StoreNumber(keyLength) : index->Key().StoreText(text);
  if (index->Insert(stored, 7)) (void)index->Remove(stored, 7, "[SoftSyncIndex]");
  return 0;
}
