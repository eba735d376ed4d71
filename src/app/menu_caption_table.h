#pragma once
// The shape of the two caption tables: one row per caption variable, one column per
// language the table holds. Texts are UTF-8 literals; every language but Korean is turned
// into OEM text on loading.
#include <algorithm>
#include <array>
#include <span>

#include "app/menu_captions.h"
#include "util/code_pages.h"

namespace vrk1 {

template <size_t Languages>
struct CaptionRow {
  Caption MenuCaptions::*word;
  std::array<const char*, Languages> texts;  // by the table's language columns
};

// Fills every variable of the table from the column of language; nothing when the table
// has no such column.
template <size_t Languages>
void LoadCaptionTable(MenuCaptions& captions, std::span<const CaptionRow<Languages>> table,
                      const std::array<int, Languages>& columns, int language) {
  const auto column = std::find(columns.begin(), columns.end(), language);
  if (column == columns.end()) return;
  const size_t index = static_cast<size_t>(column - columns.begin());
  for (const CaptionRow<Languages>& row : table) {
    Caption& caption = captions.*row.word;
    if (language == menu_language::kKorean) {
      caption = {row.texts[index], CaptionCode::Utf8};
    } else {
      caption = {Oem(row.texts[index]), CaptionCode::Oem};
    }
  }
}

}  // namespace vrk1
