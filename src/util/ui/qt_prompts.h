#pragma once
// The prompt backend of the desktop program: modal Qt dialogs placed over the main
// window. Prompt dialogs carry OK, "Abbrechen", "&Hilfetext" and "Hilfe&bild"; Escape
// cancels, Enter confirms.
#include <QMessageBox>
#include <functional>

#include "util/prompt_backend.h"
#include "util/ui/dialog_placement.h"

class QWidget;

namespace vrk1 {

class QtPromptBackend : public PromptBackend {
 public:
  // mainWindow may be null (dialogs then centre on the screen); scale is asked for each
  // dialog, so configuration changes take effect at once.
  QtPromptBackend(QWidget* mainWindow, std::function<DialogScale()> scale);

  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void ShowMessage(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  YesNoCancelAnswer AskYesNoCancel(const std::string& caption, const std::string& text) override;
  bool AskRetry(const std::string& caption, const std::string& text) override;
  std::optional<int> AskButtons(const std::string& caption, const std::string& text,
                                const std::vector<std::string>& buttons) override;
  PromptAnswer<int> AskChoice(const std::string& text, const std::vector<std::string>& options,
                              int choice, bool helpAvailable) override;
  PromptAnswer<bool> AskYesNo(const std::string& text, bool yes, bool helpAvailable) override;
  PromptAnswer<std::string> AskText(const std::string& text, int maxLength,
                                    const std::string& value, bool helpAvailable) override;
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request) override;
  std::optional<std::string> AskFolder(const FileDialogRequest& request) override;
  void Beep() override;
  void BeginWait() override;
  void EndWait() override;

 private:
  void ShowBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text);
  QWidget* mainWindow_;
  std::function<DialogScale()> scale_;
};

}  // namespace vrk1
