#pragma once
// Writes materials into the file of an FE or CAD program: the current material or the
// materials compared (the window's "Werkstoff exportieren…"), a project's material
// ("/EXP:<format>"), a group or the whole catalogue (vrk1-exchange). Every file is written
// whole or not at all: a temporary file beside it, renamed into place.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_formats.h"
#include "exchange/exchange_material.h"
#include "util/outcome.h"
#include "util/platform/file_system.h"

namespace vrk1 {

class Prompts;

// The file's text in the format: every material, or the first for the formats that
// hold one material a file.
std::string ExchangeFileText(ExchangeFormat format, const std::vector<ExchangeMaterial>& materials);

// Whether the materials go into a folder of files, one each, rather than into one file:
// several materials in a format of one material a file.
bool ExportsIntoFolder(ExchangeFormat format, size_t materialCount);

// Writes the materials to path (OEM): one file, or, when ExportsIntoFolder, the cards of
// ExportCards into the folder path. A failure is reported and answered; files written
// before it stay. files: where the files are written (tests put faults there).
Outcome ExportMaterials(const std::vector<ExchangeMaterial>& materials, ExchangeFormat format,
                        const std::string& path, Prompts& prompts,
                        platform::FileSystem& files = platform::LocalFiles());
// One file per material in the folder (made when missing), named after the material; a
// name taken twice gets the ident code added.
Outcome ExportCards(const std::vector<ExchangeMaterial>& materials, ExchangeFormat format,
                    const std::string& folder, Prompts& prompts,
                    platform::FileSystem& files = platform::LocalFiles());

// The batch export of a project's material ("/EXP:<format>"): the file beside the project
// under its name (projectName: the project's path without extension, OEM) with the
// format's extension. Refused, reported, for a format key none has and for a file that
// would be the project file itself (projectFile).
Outcome ExportProjectMaterial(const CurrentMaterial& material, std::string_view formatKey,
                              const std::string& projectName, const std::string& projectFile,
                              Prompts& prompts,
                              platform::FileSystem& files = platform::LocalFiles());

}  // namespace vrk1
