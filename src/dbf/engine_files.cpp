#include "dbf/engine_files.h"

#include <cerrno>
#include <random>

#include "util/code_pages.h"
#include "util/platform/directory.h"

namespace vrk1::dbf {

std::optional<std::string> UniqueFilename(EngineContext& engine, const std::string& folder,
                                          const std::string& prefix, const std::string& extension) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> pick(0, sizeof(kLetters) - 2);
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const std::string path = platform::JoinPath(folder, name + extension);
    // Claimed atomically; a bare existence test would race.
    error = engine.files.CreateNew(path);
    if (error == 0) return path;
    if (error != EEXIST) break;
  }
  engine.errors.Report(DosCodeFromErrno(error, true),
                       "Fehler beim Anfordern des Dateinamens [UniqueFilename]");
  return std::nullopt;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
  return path + extension;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace vrk1::dbf
