#pragma once
// Names the program uses in titles, file names and mail subjects.

#include "util/version.h"  // kVersion

namespace vrk1 {

inline constexpr const char* kProgramTitle = "VRK1";
inline constexpr const char* kLongTitle = "VRK1  -  Werkstoffdatenbank";
inline constexpr const char* kShortName = "vrk1";
inline constexpr const char* kProjectExtension = "vrk";
inline constexpr const char* kProgramFileName = "wvrk1";

inline constexpr const char* kMakerHomepage = "https://vrk1.korvane.example/";
inline constexpr const char* kMakerSupportMail = "support@korvane.example";

}  // namespace vrk1
