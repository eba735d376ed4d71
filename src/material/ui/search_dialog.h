#pragma once
// The property search dialog "Werkstoffsuche": a range (from, to; either may stay empty)
// for each searched value in the current unit system (S_D at the current operating point
// among them), the part's size d whose size class the values must hold for, the material
// groups as check boxes, the order of the matches, and the dBASE filter made of them, which
// the user may refine by hand. Changing a range, d, a group or the order writes the filter
// anew.
//
// OK refuses a range that is no number, negative or reversed (the field gets the focus),
// then hands the search to the command's check, which keeps the dialog open when the
// engine refuses the filter or nothing matches.
#include <QDialog>
#include <array>
#include <vector>

#include "material/material_search.h"
#include "util/number_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vrk1 {

class Prompts;

class TForm_werkstoffsuche : public QDialog {
 public:
  // Help topic of "&Hilfe" (and F1).
  static constexpr int kHelpTopic = 9570;

  // safetyNote (OEM) says at which operating point S_D is computed, beside its range.
  TForm_werkstoffsuche(QWidget* parent, const NumberSettings& numbers, Prompts& prompts,
                       const std::vector<SearchGroup>& groups, const SavedSearch& search,
                       SearchServices::Check check, const std::string& safetyNote = {});

  // The search as last taken (on OK: as accepted).
  const SavedSearch& Search() const { return search_; }

  // The criteria the controls give now; false when a range is wrong. With report, its
  // refusal is shown and its edit gets the focus.
  bool TakeCriteria(SearchCriteria& criteria, bool report);

 private:
  void Fill();
  void RewriteFilter();
  void Button_okClick();

  const NumberSettings& numbers_;
  Prompts& prompts_;
  std::vector<SearchGroup> groups_;
  SavedSearch search_;
  SearchServices::Check check_;
  std::array<std::array<QLineEdit*, 2>, kSearchPropertyCount> ranges_{};
  QLineEdit* size_ = nullptr;  // the part's size d: the size class criterion
  std::vector<QCheckBox*> groupBoxes_;
  QComboBox* sort_ = nullptr;
  QCheckBox* descending_ = nullptr;
  QLineEdit* filter_ = nullptr;
};

}  // namespace vrk1
