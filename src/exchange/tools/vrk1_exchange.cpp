// vrk1-exchange: materials of a catalogue into the files of FE and CAD programs, and a
// MatML file's materials into a catalogue, from scripts and without windows.
//
//   vrk1-exchange export FORMAT CATALOGUE OUT [--group N] [--ident CODE ...]
//   vrk1-exchange import FILE CATALOGUE [--group N]
//
// FORMAT is inp, fcmat, fcmat1 or matml. OUT is the file for inp and matml and a folder of
// cards, one a material, for fcmat and fcmat1. Arguments arrive as OEM text, like every
// file name. Exit status: 0 done, 2 an error, whose message goes to standard error; an
// import that fails adds nothing.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "exchange/catalogue_materials.h"
#include "exchange/exchange_formats.h"
#include "exchange/exchange_text.h"
#include "exchange/material_export.h"
#include "exchange/matml_import.h"
#include "material/material_access.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/folders.h"
#include "util/number_format.h"
#include "util/platform/environment.h"
#include "util/program_end.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/run_folder.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 2;

constexpr char kUsage[] =
    "usage: vrk1-exchange export FORMAT CATALOGUE OUT [--group N] [--ident CODE ...]\n"
    "       vrk1-exchange import FILE CATALOGUE [--group N]\n"
    "       vrk1-exchange --help | -h\n"
    "FORMAT: inp (CalculiX/Abaqus), fcmat (FreeCAD 0.20), fcmat1 (FreeCAD 1.x), matml (MatML "
    "3.1)\n"
    "OUT: the file for inp and matml, a folder of cards for fcmat and fcmat1\n"
    "import: --group N for materials whose class names no group of the catalogue;\n"
    "        all materials are added or none\n"
    "exit status: 0 done, 2 error (the message on standard error)\n";

struct Arguments {
  std::vector<std::string> words;  // without the options
  std::optional<int64_t> group;
  std::vector<std::string> identCodes;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--group" && i + 1 < args.size()) {
      parsed.group = ParseInt(args[++i]);
    } else if (args[i] == "--ident") {
      while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        parsed.identCodes.push_back(args[++i]);
      }
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      parsed.words.push_back(args[i]);
    }
  }
  return parsed;
}

// The catalogue's tables with a run folder of the tool's own for their indexes.
class Catalogue {
 public:
  Catalogue(const std::string& folder, Prompts& prompts, PromptState& flags)
      : access_(settings_, prompts, flags, remarks_) {
    settings_.dbfFolder = folder;
    settings_.tempFolder = DefaultTempFolder();
  }
  // A message naming the temporary folder when it cannot be used.
  std::optional<std::string> Prepare() {
    if (auto problem = runFolder_.MakeBelow(settings_.tempFolder, true)) return problem;
    settings_.runFolder = runFolder_.Path();
    return std::nullopt;
  }
  MaterialDatabase& Database() { return access_.Database(); }
  const NumberSettings& Numbers() const { return settings_.numbers; }

 private:
  Settings settings_;
  RemarksList remarks_;
  RunFolder runFolder_;
  MaterialAccess access_;
};

int Export(const Arguments& args, Catalogue& catalogue, Prompts& prompts) {
  const std::optional<ExchangeFormat> format = FormatFromKey(args.words[1]);
  if (!format) {
    std::cerr << "vrk1-exchange: unbekanntes Format " << Cp850ToUtf8(args.words[1]) << "\n";
    return kFailed;
  }
  Result<std::vector<ExchangeMaterial>> materials =
      CatalogueMaterials(catalogue.Database(), prompts, {args.group, args.identCodes});
  if (!materials) return kFailed;
  const std::string& out = args.words[3];
  // A card format always writes into the folder, also a single card.
  const Outcome written = FormatInfo(*format).onePerFile
                              ? ExportCards(*materials, *format, out, prompts)
                              : ExportMaterials(*materials, *format, out, prompts);
  if (!written) return kFailed;
  std::cout << MaterialsCounted(materials->size()) << " geschrieben: " << Cp850ToUtf8(args.words[3])
            << "\n";
  return kDone;
}

int Import(const Arguments& args, Catalogue& catalogue, Prompts& prompts) {
  MatmlImport import(catalogue.Database(), prompts, catalogue.Numbers());
  const auto group = [&](const std::vector<GroupRecord>&, const std::string&) {
    return args.group;
  };
  Result<MatmlImportPlan> plan = import.Plan(args.words[1], group);
  if (!plan) return kFailed;
  MatmlImportPlan written = *plan;
  if (!import.Write(written)) return kFailed;
  for (const std::string& note : written.notes) std::cout << Cp850ToUtf8(note) << "\n";
  for (const CurrentMaterial& m : written.materials) {
    std::cout << Cp850ToUtf8(m.base.identCode) << "\t" << Cp850ToUtf8(m.base.name) << "\n";
  }
  std::cout << MaterialsCounted(written.materials.size()) << " importiert\n";
  return kDone;
}

int Run(const std::vector<std::string>& raw) {
  if (!raw.empty() && (raw[0] == "--help" || raw[0] == "-h")) {
    std::cout << kUsage;
    return kDone;
  }
  const std::optional<Arguments> args = ParseArguments(raw);
  const bool exporting = args && args->words.size() == 4 && args->words[0] == "export";
  const bool importing =
      args && args->words.size() == 3 && args->words[0] == "import" && args->identCodes.empty();
  if (!exporting && !importing) {
    std::cerr << kUsage;
    return kFailed;
  }
  ConsolePromptBackend console(std::cerr);
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts(console, flags, numbers);
  Catalogue catalogue(args->words[2], prompts, flags);
  if (auto problem = catalogue.Prepare()) {
    prompts.ErrorMessage(*problem);
    return kFailed;
  }
  return exporting ? Export(*args, catalogue, prompts) : Import(*args, catalogue, prompts);
}

}  // namespace
}  // namespace vrk1

int main(int argc, char** argv) {
  try {
    return vrk1::Run(vrk1::platform::ProgramArguments(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << "vrk1-exchange: " << vrk1::Cp850ToUtf8(error.what()) << "\n";
  } catch (const vrk1::ProgramEnd&) {
    // The catalogue could not be found; the message said so.
  }
  return vrk1::kFailed;
}
