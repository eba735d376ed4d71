#pragma once
// The dialog "Ähnliche Werkstoffe": the tolerance (± percent, 10 at first), whether to look
// in all groups or the material's own (at first), whether Rm, Re and A5 may only be higher
// ("mindestens so fest und zäh"); the materials found nearest first with the difference of
// each value in percent, the weighted distance and the size class, and the two ways to
// use the one picked: make it the current material, or add it to "Werkstoffvergleich".
// "Suchen" searches again with what was chosen.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "material/similar_materials.h"
#include "util/number_settings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vrk1 {

class TForm_aehnlich : public QDialog {
 public:
  // What the dialog was closed with.
  enum class Use { None, MakeCurrent, AddToComparison };
  using Search = std::function<std::vector<SimilarMaterial>(const SimilarSearch& search)>;

  // Help topic of "&Hilfe" (and F1).
  static constexpr int kHelpTopic = 9575;

  // referenceName: the current material's name (OEM). Searches once when shown. showHelp
  // shows a help topic's text; without it "&Hilfe" is disabled.
  TForm_aehnlich(QWidget* parent, const std::string& referenceName, const NumberSettings& numbers,
                 Search search, std::function<void(int topic)> showHelp = {});

  Use Chosen() const { return use_; }
  // The material picked; valid when Chosen() is not None.
  const SimilarMaterial& Picked() const { return found_[static_cast<size_t>(picked_)]; }

  void Button_suchenClick();

 private:
  void Fill();
  void Choose(Use use);
  void EnableChoices();

  const NumberSettings& numbers_;
  Search search_;
  std::vector<SimilarMaterial> found_;
  Use use_ = Use::None;
  int picked_ = -1;
  QSpinBox* tolerance_ = nullptr;
  QCheckBox* allGroups_ = nullptr;
  QCheckBox* atLeastAsStrong_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* makeCurrent_ = nullptr;
  QPushButton* addToComparison_ = nullptr;
};

}  // namespace vrk1
