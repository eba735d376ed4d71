#pragma once
// The parts of a path, taken apart and put together by its bytes: "/" separates folders
// and every other byte is part of a name, so OEM names need no conversion here. Reading
// or changing the parts never touches the disk.
#include <string>

namespace vrk1::platform {

// "folder/name" joined with one "/"; name alone for an empty folder.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);
// The path without its last name: "" for a bare name, "/" for a file in the root (where a
// dialog should start: nowhere in particular for a bare name).
std::string ParentOf(const std::string& path);

// The last name of the path ("" when the path ends with "/").
std::string FileNameOf(const std::string& path);
// The last name without its extension ("a.b.vrk" -> "a.b"; ".vrk" stays ".vrk").
std::string StemOf(const std::string& path);
// Whether the last name has an extension (".vrk" alone has none, "a." has one).
bool HasExtension(const std::string& path);
// Whether the last name holds a "." anywhere; a "." in a folder's name does not count.
bool FileNameHasDot(const std::string& path);
// The path with the extension of its last name replaced or added ("vrk" or ".vrk").
std::string WithExtension(const std::string& path, const std::string& extension);
// The path as a file of that type ("svg"): unchanged when its last name already ends with
// the extension in any case ("Welle.SVG"), else with it added ("welle.vrk" -> "welle.vrk.svg"),
// so that a name typed under a type's filter never writes that type under another's name.
std::string WithTypeExtension(const std::string& path, const std::string& extension);

}  // namespace vrk1::platform
