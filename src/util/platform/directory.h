#pragma once
// Folders as the program sees them: files found ignoring case (the program's files come
// from systems that ignore case), files deleted by a DOS wildcard, names claimed
// atomically for temporary files and folders, folders made, removed and listed, files
// copied. Names are OEM text; they pass the file-name edge (file_system_names.h) here.
//
// Each works on a FileSystem it is given; the overloads without one work on LocalFiles(),
// so a fault put in its way (VRK1_FAULT) meets them too. Results are 0 or the errno value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/platform/file_system.h"
#include "util/platform/path_names.h"

namespace vrk1::platform {

// The path itself when it exists, else the file in its folder whose name equals the
// path's file name ignoring the case of code page 850 letters, else the path unchanged.
std::string FindIgnoringCase(FileSystem& files, const std::string& path);
std::string FindIgnoringCase(const std::string& path);

// A DOS wildcard on one file name: "*" stands for any bytes, "?" for one byte, every other
// byte for itself (case counts). A name starting with "." matches only a mask that starts
// with ".", so hidden files are never caught by "*".
bool MatchesWildcard(std::string_view name, std::string_view mask);

struct DeleteResult {
  int deleted = 0;
  int failed = 0;  // files that matched but could not be deleted
  int error = 0;   // errno of the last failure (of listing the folder when failed is 0)
};
// Deletes the files (not folders) in folder whose names match mask.
[[nodiscard]] DeleteResult DeleteMatching(FileSystem& files, const std::string& folder,
                                          std::string_view mask);
[[nodiscard]] DeleteResult DeleteMatching(const std::string& folder, std::string_view mask);

bool FileExists(const std::string& path);
// The entries of folder other than "." and ".."; 0 or the errno value.
[[nodiscard]] int ListFolder(const std::string& folder, std::vector<DirectoryEntry>* entries);
// Removes the file path; renames from to to, over a file there. Return 0 or the errno value.
[[nodiscard]] int RemoveFile(const std::string& path);
[[nodiscard]] int RenameFile(const std::string& from, const std::string& to);
// Free bytes on the file system that holds path's folder; nothing when unknown.
std::optional<uint64_t> FreeBytesAt(const std::string& path);

// Whether a new file can be made in the folder that holds path (tried with a file of a
// fresh name, removed at once).
bool CanCreateBeside(const std::string& path);

// Creates the empty file path, failing with EEXIST when there is one already, so that the
// name is claimed atomically. Returns 0 or the errno value.
[[nodiscard]] int CreateNewFile(const std::string& path);

// Makes the folder and the folders above it that are missing; removes the folder with
// everything in it (links are removed, never followed). Return 0 or the errno value (0
// when there was nothing to do).
[[nodiscard]] int MakeFolders(FileSystem& files, const std::string& path);
[[nodiscard]] int MakeFolders(const std::string& path);
[[nodiscard]] int RemoveTree(FileSystem& files, const std::string& path);
[[nodiscard]] int RemoveTree(const std::string& path);

// Copies the file from to to, over a file there; the copy has from's group, permission
// bits and access ACL. CopySync::Yes: its bytes are on the disk when 0 is answered.
enum class CopySync { No, Yes };
[[nodiscard]] int CopyFile(FileSystem& files, const std::string& from, const std::string& to,
                           CopySync sync = CopySync::No);
[[nodiscard]] int CopyFile(const std::string& from, const std::string& to);

// Makes a fresh folder whose name is pattern with its trailing "XXXXXX" replaced by random
// letters (0777 less the umask, as MakeFolder); pattern receives the name.
[[nodiscard]] int MakeFreshFolder(FileSystem& files, std::string& pattern);
// count random letters and digits, for names nobody else takes.
std::string RandomLetters(size_t count);
// Lets the owner write the file, whatever its permission bits were. Returns 0 or the
// errno value.
[[nodiscard]] int AllowOwnerWrite(const std::string& path);

// Makes a fresh folder (mode 0700: the user's alone, which MakeFolder cannot give) whose
// name is pattern with its trailing "XXXXXX" replaced; pattern receives the name. Returns
// 0 or the errno value.
[[nodiscard]] int MakeUniqueFolder(std::string& pattern);

}  // namespace vrk1::platform
