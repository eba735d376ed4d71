#include "material/ui/material_form_checks.h"

#include <QTableWidget>
#include <string>

#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"

namespace vrk1 {

std::optional<FormBinder::Refusal> RefusedChemistry(QTableWidget& grid,
                                                    const NumberSettings& numbers) {
  constexpr ValueRange kPercent{0, 100};
  const auto cellText = [&](int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? OemFromText(item->text()) : std::string();
  };
  for (int row = 0; row < grid.rowCount(); ++row) {
    const std::string element = OemFromText(grid.item(row, 0)->text());
    for (int column : {1, 2}) {
      const std::string label = element + (column == 1 ? Oem(" Min. %") : Oem(" Max. %"));
      if (auto message = RefuseNumberText(numbers, label, cellText(row, column), kPercent)) {
        grid.setCurrentCell(row, column);
        return FormBinder::Refusal{&grid, *message};
      }
    }
    // A maximum of 0 means none is given ("Al at least 0.02 %").
    const double max = ParseFloat(cellText(row, 2));
    if (max > 0 && ParseFloat(cellText(row, 1)) > max) {
      grid.setCurrentCell(row, 1);
      return FormBinder::Refusal{&grid, element + Oem(": Min. % größer als Max. % !")};
    }
  }
  return std::nullopt;
}

}  // namespace vrk1
