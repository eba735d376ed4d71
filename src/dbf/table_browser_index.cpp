// The browser's index operations on NDX index files.
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dbf/engine_files.h"
#include "dbf/ndx_file.h"
#include "dbf/ndx_layout.h"
#include "dbf/table_browser.h"
#include "dbf/work_area_index.h"
#include "util/platform/path_names.h"
#include "util/strings.h"

namespace vrk1::dbf {

namespace {

// The browser's indexes are the program's own, in its run folder: nobody else reads them,
// and a crash takes them with the folder. So the build writes over the old file and waits
// for no disk.
template <typename Build>
bool BuildPrivately(EngineContext& engine, const Build& build) {
  bool& own = engine.settings.privateIndexes;
  const bool wasOwn = std::exchange(own, true);
  const bool built = build();
  own = wasOwn;
  return built;
}

}  // namespace

bool TableBrowser::BuildIndex(std::string_view expression, const std::string& file) {
  return BuildPrivately(engine_.Engine(), [&] { return dbf_.IndexOn(expression, file); });
}

bool TableBrowser::BuildIndexes(const std::vector<IndexFileBuild>& builds) {
  constexpr int kAtOnce = 2;
  EngineContext& engine = engine_.Engine();
  return BuildPrivately(engine, [&] { return BuildIndexFiles(engine, builds, kAtOnce); });
}

// dBASE's SET INDEX TO: the indexes open so far are closed first, so that an index just
// built is not opened twice.
bool TableBrowser::OpenIndex(const std::string& file) {
  dbf_.SelectArea();
  if (!CloseIndexes(engine_)) return false;
  return dbf_.SetIndexTo(file);
}

bool TableBrowser::UseRecordOrder() {
  dbf_.SelectArea();
  return CloseIndexes(engine_);
}

// An index file made for another table, or before records were added or packed away by a
// program that did not keep it, would give a wrong order: it counts as missing.
bool TableBrowser::IndexExists(const std::string& file) {
  std::unique_ptr<platform::File> index;
  std::array<uint8_t, ndx::kBlockSize> block{};
  size_t got = 0;
  if (engine_.Engine().files.Open(file, platform::File::Mode::ReadOnly, &index) != 0 ||
      index->ReadAt(0, block.data(), block.size(), &got) != 0 || got != block.size()) {
    return false;
  }
  const std::optional<NdxHeader> header = ParseNdxHeader(block.data());
  return header && header->recordCountValid && header->recordCount == RecCount() &&
         Upper(header->tableName) == Upper(platform::FileNameOf(fileName_));
}

bool TableBrowser::IndexComplete(const std::string& file) {
  dbf_.SelectArea();
  WorkArea& area = engine_.Area(engine_.Current());
  EngineContext& context = engine_.Engine();
  // Opened beside the area's own indexes, with the engine's reports off.
  const ScopedReporting quiet(context.errors, false);
  const AreaFieldSource fields(engine_, area.Number());
  std::optional<NdxFile> index =
      NdxFile::Open(context, {area.Table(), fields, area.Table().Language()}, file);
  std::vector<uint32_t> order;
  const bool complete = index && index->RecordNumbers(&order);
  context.errors.Clear();
  return complete;
}

bool TableBrowser::FindOnce(std::string_view key) {
  return dbf_.Find(key);
}

}  // namespace vrk1::dbf
