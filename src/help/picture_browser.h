#pragma once
// The help picture browser without its window: the catalogue of the help folder, the
// pictures it lists, and the edits and printing the browser offers. Every edit asks
// through the prompts, sets its help number first, and rewrites the catalogue whole
// through a temporary file renamed into place.
//
// Borrows the prompts, flags and settings (raw print commands), which outlive it. The
// help folder is its own copy: choosing a picture from another folder moves the browser
// there.
#include <functional>
#include <string>
#include <vector>

#include "help/help_catalogue.h"
#include "util/outcome.h"

namespace vrk1 {

class Prompts;
struct PromptState;
struct Settings;

// Help numbers of the browser's prompts.
inline constexpr int kHelpPictureBrowser = 2300;
inline constexpr int kHelpPictureAppend = 2340;
inline constexpr int kHelpPictureDelete = 2320;
inline constexpr int kHelpPictureChange = 2330;
inline constexpr int kHelpPictureInsert = 2350;
inline constexpr int kHelpPicturePrint = 2365;

// The commands listed after the pictures.
enum class BrowserCommand { Append, Delete, Change, Insert, Print };
inline constexpr int kBrowserCommands = 5;

class PictureBrowser {
 public:
  // Draws a picture of a folder on the plot window; false when it could not.
  using Drawer = std::function<bool(const std::string& folder, const std::string& name)>;

  PictureBrowser(std::string helpFolder, Prompts& prompts, PromptState& flags,
                 const Settings& settings, Drawer draw);

  const std::string& Folder() const { return folder_; }
  // Reads the catalogue; false when there is none.
  bool Load();
  // Without a catalogue: a picture file chosen in the help folder, whose folder becomes
  // the browser's, and that picture shown. False when cancelled.
  bool ChooseLoosePicture();

  // The listed pictures (the first 130) and, after them, the five commands.
  int Listed() const;
  std::vector<std::string> ListTexts() const;
  const CataloguePicture& Picture(int index) const { return pictures_[size_t(index)]; }

  // Draws the listed picture index (0-based).
  bool Show(int index);
  // The commands; shown is the index of the picture on the screen, or -1. Each is done
  // when it changed the catalogue (or, for Print, printed).
  Outcome Run(BrowserCommand command, int shown);
  Outcome Append();
  Outcome Delete(int shown);
  Outcome Change(int shown);
  Outcome Insert(int shown);
  Outcome Print(int shown);

 private:
  // The shown picture, or one asked for with the prompt.
  Result<int> ChooseLine(int shown, const char* prompt);
  // A picture name from a file dialog for "*.plt".
  Result<std::string> AskPictureFile();
  Outcome AskDescription(std::string& description);
  Outcome AcceptName(const std::string& name);
  Outcome Save();

  std::string folder_;
  Prompts& prompts_;
  PromptState& flags_;
  const Settings& settings_;
  Drawer draw_;
  std::vector<CataloguePicture> pictures_;  // the whole catalogue, listed or not
};

}  // namespace vrk1
