// The parts of a path: taken by their bytes, a "." in a folder never counts as the name's.
#include "util/platform/path_names.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1::platform {
namespace {

TEST(PathNames, TakesThePartsOfAPath) {
  const struct {
    std::string path;
    std::string fileName, stem;
    bool extension, dot;
    std::string parent, folder;
  } cases[] = {
      {"dir.x/Projekt.vrk", "Projekt.vrk", "Projekt", true, true, "dir.x", "dir.x"},
      {"dir.x/Projekt", "Projekt", "Projekt", false, false, "dir.x", "dir.x"},
      {"a.b.vrk", "a.b.vrk", "a.b", true, true, "", "."},
      {".vrk", ".vrk", ".vrk", false, true, "", "."},
      {"Projekt.", "Projekt.", "Projekt", true, true, "", "."},
      {"/Projekt.vrk", "Projekt.vrk", "Projekt", true, true, "/", "/"},
      {"folder/", "", "", false, false, "folder", "folder"},
      {Oem("Maß/Größe.vrk"), Oem("Größe.vrk"), Oem("Größe"), true, true, Oem("Maß"), Oem("Maß")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
    EXPECT_EQ(StemOf(c.path), c.stem);
    EXPECT_EQ(HasExtension(c.path), c.extension);
    EXPECT_EQ(FileNameHasDot(c.path), c.dot);
    EXPECT_EQ(ParentOf(c.path), c.parent);
    EXPECT_EQ(FolderOf(c.path), c.folder);
  }
}

TEST(PathNames, ReplacesOrAddsTheExtensionOfTheLastName) {
  const struct {
    std::string path, extension, result;
  } cases[] = {
      {"a/b.vrk", ".chg", "a/b.chg"},
      {"a.d/b", ".chg", "a.d/b.chg"},
      {"b.x.vrk", "txt", "b.x.txt"},
      {".vrk", ".chg", ".vrk.chg"},
      {Oem("Maß.vrk"), ".chg", Oem("Maß.chg")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithExtension(c.path, c.extension), c.result) << c.path;
  }
}

TEST(PathNames, AFileOfATypeEndsWithItsExtension) {
  const struct {
    std::string path, result;
  } cases[] = {
      {"cad/welle", "cad/welle.svg"},
      {"cad/welle.svg", "cad/welle.svg"},
      {"cad/Welle.SVG", "cad/Welle.SVG"},
      {"cad/welle.vrk", "cad/welle.vrk.svg"},  // never an SVG under a project's name
      {"svg.d/welle", "svg.d/welle.svg"},      // a folder's name does not count
      {".svg", ".svg.svg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithTypeExtension(c.path, "svg"), c.result) << c.path;
  }
}

}  // namespace
}  // namespace vrk1::platform
