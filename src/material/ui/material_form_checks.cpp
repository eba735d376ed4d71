#include "material/ui/material_form_checks.h"

#include <QLineEdit>
#include <QTableWidget>
#include <string>

#include "material/material_checks.h"
#include "material/plausible_values.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1 {

std::optional<FormBinder::Refusal> RefusedChemistry(QTableWidget& grid,
                                                    const NumberSettings& numbers) {
  const auto cellText = [&](int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? OemFromText(item->text()) : std::string();
  };
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int column : {1, 2}) {
      const std::string label = CompositionLabel(row, column == 2);
      if (auto message =
              RefuseNumberText(numbers, label, cellText(row, column), kCompositionRange)) {
        grid.setCurrentCell(row, column);
        return FormBinder::Refusal{&grid, *message};
      }
    }
    // A maximum of 0 means none is given ("Al at least 0.02 %").
    const double max = ParseFloat(cellText(row, 2));
    if (max > 0 && ParseFloat(cellText(row, 1)) > max) {
      grid.setCurrentCell(row, 1);
      return FormBinder::Refusal{&grid, CompositionOrderRefusal(row)};
    }
  }
  return std::nullopt;
}

std::optional<FormBinder::Refusal> RefusedControlCharacters(const std::vector<LabelledEdit>& texts,
                                                            QTableWidget& designations) {
  for (const LabelledEdit& text : texts) {
    if (HasControlCharacter(OemFromText(text.edit->text()))) {
      return FormBinder::Refusal{text.edit, ControlCharacterRefusal(text.label)};
    }
  }
  for (int row = 0; row < designations.rowCount(); ++row) {
    const QTableWidgetItem* item = designations.item(row, 0);
    if (item && HasControlCharacter(OemFromText(item->text()))) {
      designations.setCurrentCell(row, 0);
      const QTableWidgetItem* header = designations.verticalHeaderItem(row);
      return FormBinder::Refusal{
          &designations, ControlCharacterRefusal(header ? OemFromText(header->text()) : "")};
    }
  }
  return std::nullopt;
}

}  // namespace vrk1
