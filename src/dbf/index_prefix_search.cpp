#include "dbf/index_prefix_search.h"

#include <string>

#include "dbf/work_area_index.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

// The controlling index when its key is field n's text unchanged: a C key of the field's
// length made by the expression naming the field, without SOUNDEX or DESCENDING.
NdxAreaIndex* OwnIndexOf(WorkArea& area, int n) {
  auto* index = dynamic_cast<NdxAreaIndex*>(area.ControllingIndex());
  if (index == nullptr) return nullptr;
  const IndexKey& key = index->File().Key();
  const FieldDef& field = area.Table().Fields()[static_cast<size_t>(n - 1)];
  const bool own = key.Program() != nullptr && key.Type() == 'C' && field.type == 'C' &&
                   key.Length() == field.length && !key.Options().soundex &&
                   !key.Options().descending &&
                   Upper(TrimView(index->File().Header().expression)) == field.name;
  return own ? index : nullptr;
}

uint32_t Current(const NdxFile& file) {
  return file.Eof() ? 0 : file.RecNo();
}

}  // namespace

std::optional<uint32_t> SeekFieldPrefix(WorkAreas& areas, int n, std::string_view text,
                                        uint32_t after) {
  WorkArea& area = areas.CurrentArea();
  if (!area.IsOpen() || n < 1 || n > static_cast<int>(area.Table().Fields().size())) {
    return std::nullopt;
  }
  NdxAreaIndex* index = OwnIndexOf(area, n);
  if (index == nullptr || text.empty() || static_cast<unsigned char>(text[0]) <= ' ' ||
      text.size() > static_cast<size_t>(index->File().Key().Length())) {
    return std::nullopt;
  }
  NdxFile& file = index->File();
  size_t compared = 0;
  // The text as the keys hold it (OEM for OEM tables).
  const std::string wanted = file.SearchKey(text, false, &compared);
  const std::string_view prefix(wanted.data(), compared);
  const auto blankLedMatch = [prefix](std::string_view key) {
    const size_t first = key.find_first_not_of(' ');
    return first != std::string_view::npos && key.substr(first).starts_with(prefix);
  };
  uint32_t record = after == 0 ? index->First(area) : index->Next(area, after);
  while (record != 0) {
    const std::string_view key = file.CurrentKey();
    const auto lead = static_cast<unsigned char>(key.empty() ? '\0' : key[0]);
    bool candidate = false;
    if (lead < ' ') {
      // Keys below the blank cannot match: on to the first key beginning with a blank.
      if (!file.Seek(" ", 1)) return 0;
      record = Current(file);
      continue;
    }
    if (lead == ' ') {
      candidate = blankLedMatch(key);
    } else if (key.starts_with(prefix)) {
      candidate = true;
    } else if (key.substr(0, prefix.size()) < prefix) {
      if (!file.Seek(prefix, prefix.size())) return 0;
      record = Current(file);
      continue;
    } else {
      return 0;  // past the keys that begin with the text
    }
    if (candidate) {
      if (!areas.Go(record)) return 0;
      if (area.Visible()) return record;
    }
    if (!file.Next()) return 0;
    record = Current(file);
  }
  return 0;
}

}  // namespace vrk1::dbf
