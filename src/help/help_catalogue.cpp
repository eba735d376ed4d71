#include "help/help_catalogue.h"

#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The text between the next pair of double quotes from pos on; pos moves past it.
std::optional<std::string_view> Quoted(std::string_view line, size_t& pos) {
  const size_t open = line.find('"', pos);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  pos = close + 1;
  return line.substr(open + 1, close - open - 1);
}

}  // namespace

std::vector<CataloguePicture> ParseCatalogue(std::string_view content) {
  std::vector<CataloguePicture> pictures;
  for (const std::string& line : SplitLines(content)) {
    size_t pos = 0;
    const std::optional<std::string_view> name = Quoted(line, pos);
    if (!name || Trim(*name).empty()) continue;
    const std::optional<std::string_view> description = Quoted(line, pos);
    pictures.push_back({Trim(*name), std::string(description.value_or(""))});
  }
  return pictures;
}

std::string FormatCatalogue(const std::vector<CataloguePicture>& pictures) {
  std::string text;
  for (const CataloguePicture& p : pictures) {
    text += "\"" + p.name + "\",\"" + p.description + "\"\r\n";
  }
  return text;
}

std::string PictureListText(const CataloguePicture& picture) {
  return PadRight(picture.name, kPictureNameLength) + ": " + picture.description;
}

std::string CataloguePath(const std::string& helpFolder) {
  return platform::FindIgnoringCase(platform::JoinPath(helpFolder, "vrk1.dbh"));
}

std::optional<std::vector<CataloguePicture>> ReadCatalogue(const std::string& path) {
  const std::optional<std::string> content = platform::ReadWholeFile(path);
  if (!content) return std::nullopt;
  return ParseCatalogue(*content);
}

}  // namespace vrk1
