// Finding files ignoring case, DOS wildcards and deleting by them.
#include "util/platform/directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/file_system_names.h"

namespace vrk1::platform {
namespace {

namespace fs = std::filesystem;

// Matching works on bytes and is case-sensitive: "*" takes any run including none, and "?" takes
// exactly one byte. A leading dot must be matched literally, so "*" skips ".hidden" while ".*"
// takes it. An empty mask does not match "x".
TEST(Wildcard, MatchesAsDosDoes) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"a1.tmp", "a*.tmp", true},
      {"a.tmp", "a*.tmp", true},
      {"b1.tmp", "a*.tmp", false},
      {"a1.tmpx", "a*.tmp", false},
      {"$LOGO_2.dx$", "$*.dx$", true},
      {"$.dx$", "$*.dx$", true},
      {"x.dx$", "$*.dx$", false},
      {"a1.tmp", "a?.tmp", true},
      {"a12.tmp", "a?.tmp", false},
      {"a.tmp", "a?.tmp", false},
      {"ab.x.y", "*.y", true},
      {"aXbXc", "a*b*c", true},
      {"aXbXd", "a*b*c", false},
      {"A1.TMP", "a*.tmp", false},  // case counts
      {".hidden", "*", false},
      {".hidden", ".*", true},
      {"", "*", true},
      {"x", "", false},
      {"abc", "***", true},
      {"mississippi", "*sip*i", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
  }
  // OEM bytes are bytes: "?" takes one umlaut.
  EXPECT_TRUE(MatchesWildcard(Oem("Maß.vrk"), "Ma?.vrk"));
}

// The last path component is matched against the folder's entries ignoring ASCII and code page 850
// case. Without a match, or without the folder, the path comes back as asked.
TEST(FindIgnoringCase, FindsTheFileWhateverItsCase) {
  testing::TempFolder folder;
  for (const std::string& name :
       {std::string("MiXed.DBT"), Oem("ÄNDERUNG.DBF"), std::string("x")}) {
    // Files are created under their disk names, so the OEM name is stored as UTF-8, as the program
    // would store it.
    std::ofstream(FileSystemName(folder / name)) << "x";
  }
  const std::string base = folder.String();
  const struct {
    std::string asked;
    std::string found;
  } cases[] = {
      {"MiXed.DBT", "MiXed.DBT"},                  // as it is
      {"mixed.dbt", "MiXed.DBT"},                  // ASCII case
      {Oem("änderung.dbf"), Oem("ÄNDERUNG.DBF")},  // code page 850 case
      {"other.dbt", "other.dbt"},                  // none: the name asked for
      {"mixed.db", "mixed.db"},                    // no prefix match
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindIgnoringCase(JoinPath(base, c.asked)), JoinPath(base, c.found)) << c.asked;
  }
  EXPECT_EQ(FindIgnoringCase(base + "/nofolder/x"), base + "/nofolder/x");
}

// A slash is added only when the first part is non-empty and does not already end with one.
TEST(JoinPath, JoinsWithOneSlash) {
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  EXPECT_EQ(JoinPath("/", "b"), "/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(DeleteMatching, DeletesOnlyMatchingFiles) {
  testing::TempFolder folder;
  for (const char* name : {"a1.tmp", "a2.tmp", "b1.tmp", "a1.dbf", ".a3.tmp"}) {
    std::ofstream(folder / name) << "x";
  }
  fs::create_directory(folder / "a4.tmp");
  fs::create_symlink(folder / "b1.tmp", folder / "a5.tmp");
  // Deletion covers regular files and symbolic links, and a link goes while its target b1.tmp
  // stays; folders whose names match are kept.
  const DeleteResult result = DeleteMatching(folder.String(), "a*.tmp");
  EXPECT_EQ(result.deleted, 3);  // a1, a2 and the link a5, not the folder a4
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(result.error, 0);
  for (const char* kept : {"b1.tmp", "a1.dbf", ".a3.tmp", "a4.tmp"}) {
    EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  }
  EXPECT_EQ(DeleteMatching(folder.String(), "none*").deleted, 0);
  // A missing folder deletes nothing and reports the errno ENOENT in error.
  const DeleteResult missing = DeleteMatching(folder / "missing", "*");
  EXPECT_EQ(missing.deleted, 0);
  EXPECT_EQ(missing.error, ENOENT);
}

TEST(CreateNewFile, ClaimsANameOnce) {
  testing::TempFolder folder;
  // CreateNewFile returns 0 when it made the file, EEXIST when the name exists and ENOENT when the
  // folder is missing, so a name can be claimed only once.
  EXPECT_EQ(CreateNewFile(folder / "claimed"), 0);
  EXPECT_EQ(CreateNewFile(folder / "claimed"), EEXIST);
  EXPECT_EQ(CreateNewFile(folder / "missing/claimed"), ENOENT);
  std::string pattern = folder / Oem("Maß-XXXXXX");
  // MakeUniqueFolder fills in the trailing XXXXXX of the pattern in place, keeping the OEM prefix,
  // and makes the folder under its UTF-8 name.
  ASSERT_EQ(MakeUniqueFolder(pattern), 0);
  EXPECT_TRUE(pattern.starts_with(folder / Oem("Maß-")));
  EXPECT_TRUE(fs::is_directory(FileSystemName(pattern)));
}

// Folders made, files copied into them and the tree removed, all under OEM names with
// umlauts, which must arrive on the disk as their UTF-8 names.
TEST(FolderTree, IsMadeCopiedIntoAndRemovedUnderItsOemNames) {
  testing::TempFolder folder;
  const std::string top = folder / Oem("Maß");
  const std::string deep = top + "/" + Oem("Größe");
  // MakeFolders creates every missing level and succeeds again on a tree that already exists.
  ASSERT_EQ(MakeFolders(deep), 0);
  EXPECT_TRUE(fs::is_directory(folder.Path() / u8"Maß" / u8"Größe"));
  EXPECT_EQ(MakeFolders(deep), 0);  // there already

  const std::string source = folder / Oem("Prüfung.dbf");
  std::ofstream(FileSystemName(source)) << "Inhalt";
  // The source is made read-only, so the copy can be seen to keep permission bits; AllowOwnerWrite
  // then adds only owner write.
  fs::permissions(FileSystemName(source), fs::perms::owner_read | fs::perms::group_read);
  const std::string copy = deep + "/" + Oem("Kopie.dbf");
  ASSERT_EQ(CopyFile(source, copy), 0);
  const fs::path copyOnDisk = folder.Path() / u8"Maß" / u8"Größe" / u8"Kopie.dbf";
  EXPECT_EQ(fs::file_size(copyOnDisk), 6u);
  EXPECT_EQ(fs::status(copyOnDisk).permissions(), fs::perms::owner_read | fs::perms::group_read);
  ASSERT_EQ(AllowOwnerWrite(copy), 0);
  EXPECT_EQ(fs::status(copyOnDisk).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Copying from a missing file reports ENOENT.
  EXPECT_EQ(CopyFile(folder / "missing", copy), ENOENT);

  EXPECT_EQ(RemoveTree(top), 0);
  EXPECT_FALSE(fs::exists(folder.Path() / u8"Maß"));
  EXPECT_EQ(RemoveTree(top), 0);  // gone already
}

TEST(SameFolder, SeesThroughLinksAndDots) {
  // SameFolder resolves links, "." and ".." before comparing. Two different missing paths still
  // differ, since only the parts that exist are resolved.
  testing::TempFolder folder;
  fs::create_directories(folder.Path() / u8"Maß" / "sub");
  fs::create_directory_symlink(folder.Path() / u8"Maß", folder.Path() / "link");
  const std::string base = folder.String();
  const std::string umlauts = base + "/" + Oem("Maß");
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {umlauts, umlauts + "/sub/..", true},
      {base + "/link", umlauts, true},
      {umlauts + "/sub", umlauts, false},
      {base + "/missing/../" + Oem("Maß"), umlauts, true},  // resolved as far as it exists
      {base + "/missing", base + "/other", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFolder(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace vrk1::platform
