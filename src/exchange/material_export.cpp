#include "exchange/material_export.h"

#include <set>

#include "exchange/calculix_writer.h"
#include "exchange/freecad_cards.h"
#include "exchange/matml_writer.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"

namespace vrk1 {

std::string ExchangeFileText(ExchangeFormat format,
                             const std::vector<ExchangeMaterial>& materials) {
  switch (format) {
    case ExchangeFormat::Calculix:
      return CalculixMaterials(materials);
    case ExchangeFormat::FreeCad020:
      return FreeCad020Card(materials.front());
    case ExchangeFormat::FreeCad1:
      return FreeCad1Card(materials.front());
    case ExchangeFormat::Matml:
      return MatmlDocument(materials);
  }
  return {};
}

bool ExportsIntoFolder(ExchangeFormat format, size_t materialCount) {
  return FormatInfo(format).onePerFile && materialCount > 1;
}

namespace {

Outcome WriteFile(const std::string& path, ExchangeFormat format,
                  const std::vector<ExchangeMaterial>& materials, Prompts& prompts,
                  platform::FileSystem& files) {
  return prompts.CheckCreated(platform::ReplaceFile(path, ExchangeFileText(format, materials),
                                                    platform::FileWriter::Mode::Replace, files));
}

}  // namespace

Outcome ExportMaterials(const std::vector<ExchangeMaterial>& materials, ExchangeFormat format,
                        const std::string& path, Prompts& prompts, platform::FileSystem& files) {
  if (materials.empty()) return prompts.Fail("Kein Werkstoff zum Exportieren");
  if (ExportsIntoFolder(format, materials.size())) {
    return ExportCards(materials, format, path, prompts, files);
  }
  return WriteFile(path, format, materials, prompts, files);
}

Outcome ExportCards(const std::vector<ExchangeMaterial>& materials, ExchangeFormat format,
                    const std::string& folder, Prompts& prompts, platform::FileSystem& files) {
  if (const int error = platform::MakeFolders(files, folder); error != 0) {
    return prompts.CheckCreated(IoResultFromErrno(error, IoDirection::Write));
  }
  std::set<std::string> taken;
  for (const ExchangeMaterial& m : materials) {
    std::string name = Utf8ToCp850(FreeCadCardFileName(m));
    if (!taken.insert(name).second) {
      ExchangeMaterial named = m;
      named.name += " (" + m.identCode + ")";
      name = Utf8ToCp850(FreeCadCardFileName(named));
      taken.insert(name);
    }
    const std::string path = platform::JoinPath(folder, name);
    if (Outcome written = WriteFile(path, format, {m}, prompts, files); !written) return written;
  }
  return Outcome::Done();
}

Outcome ExportProjectMaterial(const CurrentMaterial& material, std::string_view formatKey,
                              const std::string& projectName, const std::string& projectFile,
                              Prompts& prompts, platform::FileSystem& files) {
  const std::optional<ExchangeFormat> format = FormatFromKey(formatKey);
  if (!format) {
    return prompts.Fail("/EXP:" + std::string(formatKey) +
                        ": Format inp, fcmat, fcmat1 oder matml angeben");
  }
  const std::string path = projectName + "." + FormatInfo(*format).extension;
  if (!projectFile.empty() && platform::SameFile(path, projectFile)) {
    return prompts.Fail(Oem("Der Export würde die Projektdatei überschreiben: ") + path);
  }
  return ExportMaterials({ExchangeMaterialOf(material)}, *format, path, prompts, files);
}

}  // namespace vrk1
