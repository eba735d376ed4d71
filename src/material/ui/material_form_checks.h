#pragma once
// The checks of the data form: the chemistry grid's cells are percentages, no minimum
// above a maximum given (0 means none), so that the data sheet never shows an impossible
// composition; no text holds a control character.
#include <optional>
#include <string>
#include <vector>

#include "util/number_settings.h"
#include "util/ui/form_binder.h"

class QLineEdit;
class QTableWidget;

namespace vrk1 {

// Rows are the elements, column 1 the minimum and column 2 the maximum in percent; the
// refused cell becomes the grid's current cell.
std::optional<FormBinder::Refusal> RefusedChemistry(QTableWidget& grid,
                                                    const NumberSettings& numbers);

// A text field of the form with its caption (OEM).
struct LabelledEdit {
  QLineEdit* edit;
  std::string label;
};

// Texts with a control character (a pasted line break, tab, NUL) are refused, naming the
// field: they would end lines in every drawing and report the material appears in. The
// designations grid names the standard of the refused row.
std::optional<FormBinder::Refusal> RefusedControlCharacters(const std::vector<LabelledEdit>& texts,
                                                            QTableWidget& designations);

}  // namespace vrk1
