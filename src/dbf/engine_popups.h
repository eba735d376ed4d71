#pragma once
// The two small windows the engine shows during long operations, behind an interface so
// that the core stays free of widgets. Batch runs and tools use NoPopups: nothing shown.
#include <memory>
#include <string>

namespace vrk1::dbf {

// One open popup; closing it is destroying it.
class MessagePopup {
 public:
  virtual ~MessagePopup() = default;
  virtual void SetText(const std::string& oemText) = 0;
};

class PopupFactory {
 public:
  virtual ~PopupFactory() = default;
  // A text popup (TRdMsg); an empty caption gives a window without a title bar.
  virtual std::unique_ptr<MessagePopup> ShowMessage(const std::string& oemCaption,
                                                    const std::string& oemText) = 0;
};

class NoPopups final : public PopupFactory {
 public:
  std::unique_ptr<MessagePopup> ShowMessage(const std::string&, const std::string&) override {
    return nullptr;
  }
};

// The bar of TRdProgress100: 100 "|" characters, one fewer per step, refilled to 100 at
// the step after it ran empty.
class ProgressBar100 {
 public:
  static constexpr int kFull = 100;
  void Step() { remaining_ = remaining_ == 0 ? kFull : remaining_ - 1; }
  std::string Text() const { return std::string(static_cast<size_t>(remaining_), '|'); }
  int Remaining() const { return remaining_; }

 private:
  int remaining_ = kFull;
};

// A progress popup for a long operation: shown at construction, closed at destruction.
class ProgressPopup {
 public:
  ProgressPopup(PopupFactory& factory, const std::string& oemCaption)
      : popup_(factory.ShowMessage(oemCaption, bar_.Text())) {}
  void Step() {
    bar_.Step();
    if (popup_) popup_->SetText(bar_.Text());
  }

 private:
  ProgressBar100 bar_;
  std::unique_ptr<MessagePopup> popup_;
};

}  // namespace vrk1::dbf
