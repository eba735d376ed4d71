#pragma once
// File helpers of the engine: fresh file names and deleting by wildcard in the engine's
// file system, reported as the engine reports errors (util/platform/directory.h).
#include <optional>
#include <string>

#include "dbf/engine_settings.h"

namespace vrk1::dbf {

// A name of the form folder + "/" + prefix + 6 characters + extension that no file in
// the folder has yet; the file is created empty so that nobody else takes the name.
// Reports "Fehler beim Anfordern des Dateinamens [UniqueFilename]" on failure.
std::optional<std::string> UniqueFilename(EngineContext& engine, const std::string& folder,
                                          const std::string& prefix = "$",
                                          const std::string& extension = ".tmp");

// Appends extension (with its dot) when the file-name part has no ".".
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
// The file name without folders and without its extension.
std::string BaseName(const std::string& path);

}  // namespace vrk1::dbf
