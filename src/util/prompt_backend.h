#pragma once
// The primitive dialogs through which core code reaches the user. Texts crossing this
// interface are display texts (Windows-1252); the Prompts layer converts from and to
// the program's OEM set. Implementations: the Qt dialogs (util/ui), a scripted queue
// for tests, and the console for batch runs and runs without a display.
#include <optional>
#include <string>
#include <vector>

namespace vrk1 {

// How a prompt dialog was closed. The help buttons close it too; the caller shows the
// help and asks again.
enum class PromptOutcome { Ok, Cancel, HelpText, HelpPicture };

template <typename T>
struct PromptAnswer {
  PromptOutcome outcome = PromptOutcome::Cancel;
  T value{};
};

enum class YesNoCancelAnswer { Yes, No, Cancel };

struct FileDialogRequest {
  std::string caption;
  std::string folder;  // start folder
  std::string filter;  // e.g. "Projekt (*.vrk)"
  std::string name;    // preset file name
};

class PromptBackend {
 public:
  virtual ~PromptBackend() = default;

  // A modal box with an OK button.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  // The same with the error icon: the last box before the program stops.
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
  // Yes, No and Cancel, captioned with the program title.
  virtual YesNoCancelAnswer AskYesNoCancel(const std::string& caption, const std::string& text) = 0;
  // A lasting error: true to try again, false to give up.
  virtual bool AskRetry(const std::string& caption, const std::string& text) = 0;
  // A question answered with one of the buttons (the first is the default, Escape presses
  // the second): the index of the button pressed, or nothing when none was.
  virtual std::optional<int> AskButtons(const std::string& caption, const std::string& text,
                                        const std::vector<std::string>& buttons) = 0;

  // Prompt dialogs with OK, "Abbrechen" and the two help buttons (enabled only when
  // helpAvailable). choice is 0-based.
  virtual PromptAnswer<int> AskChoice(const std::string& text,
                                      const std::vector<std::string>& options, int choice,
                                      bool helpAvailable) = 0;
  virtual PromptAnswer<bool> AskYesNo(const std::string& text, bool yes, bool helpAvailable) = 0;
  virtual PromptAnswer<std::string> AskText(const std::string& text, int maxLength,
                                            const std::string& value, bool helpAvailable) = 0;

  // Common file dialogs; nothing when cancelled.
  virtual std::optional<std::string> AskOpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> AskSaveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> AskFolder(const FileDialogRequest& request) = 0;

  virtual void Beep() = 0;
  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;
};

}  // namespace vrk1
