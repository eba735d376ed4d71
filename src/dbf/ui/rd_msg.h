#pragma once
// The engine's popups as Qt windows: TRdMsg, a borderless yellow text window that stays
// on top, and TRdProgress100, a TRdMsg that shows the progress bar of 100 "|".
#include <QLabel>
#include <QWidget>
#include <memory>
#include <string>

#include "dbf/engine_popups.h"

namespace vrk1::dbf {

class TRdMsg : public QWidget, public MessagePopup {
 public:
  // Texts are OEM. Centred over the active window, or the screen without one.
  TRdMsg(const std::string& oemCaption, const std::string& oemText);
  void SetText(const std::string& oemText) override;
  QString Text() const { return label_->text(); }

 private:
  void FitAndCentre();

  QLabel* label_;
  QWidget* anchor_;  // the window active at creation, or null
};

class TRdProgress100 : public TRdMsg {
 public:
  explicit TRdProgress100(const std::string& oemCaption);
  void Step();

 private:
  ProgressBar100 bar_;
};

// Creates TRdMsg windows for the engine.
class QtPopupFactory final : public PopupFactory {
 public:
  std::unique_ptr<MessagePopup> ShowMessage(const std::string& oemCaption,
                                            const std::string& oemText) override;
};

}  // namespace vrk1::dbf
