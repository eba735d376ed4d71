#pragma once
// The help picture catalogue "vrk1.dbh" of the help folder: one picture per line, two
// double-quoted fields separated by a comma, the picture's file name without ".plt" (up
// to 8 characters) and a description (up to 50 characters):
//   "smith_zd","Smith-Diagramm Zug/Druck"
// The browser lists the first 130 pictures; lines beyond them are kept when the file is
// rewritten, so an edit never loses a picture.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

struct CataloguePicture {
  std::string name;         // OEM
  std::string description;  // OEM
  bool operator==(const CataloguePicture&) const = default;
};

inline constexpr int kListedPictures = 130;
inline constexpr int kPictureNameLength = 8;
inline constexpr int kPictureDescriptionLength = 50;

// The pictures of a catalogue text; lines without a name are passed over.
std::vector<CataloguePicture> ParseCatalogue(std::string_view content);
// The catalogue text of the pictures, lines ended with CR LF.
std::string FormatCatalogue(const std::vector<CataloguePicture>& pictures);
// The list text of a picture: its name padded to 8, ": " and the description.
std::string PictureListText(const CataloguePicture& picture);

// The catalogue file of a help folder, found regardless of case.
std::string CataloguePath(const std::string& helpFolder);
// The pictures of the catalogue file; nothing when it cannot be read.
std::optional<std::vector<CataloguePicture>> ReadCatalogue(const std::string& path);

}  // namespace vrk1
