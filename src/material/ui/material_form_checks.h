#pragma once
// The checks of the data form's chemistry grid: every cell a percentage, and no minimum
// above a maximum given (0 means none), so that the data sheet never shows an impossible
// composition.
#include <optional>

#include "util/number_settings.h"
#include "util/ui/form_binder.h"

class QTableWidget;

namespace vrk1 {

// Rows are the elements, column 1 the minimum and column 2 the maximum in percent; the
// refused cell becomes the grid's current cell.
std::optional<FormBinder::Refusal> RefusedChemistry(QTableWidget& grid,
                                                    const NumberSettings& numbers);

}  // namespace vrk1
