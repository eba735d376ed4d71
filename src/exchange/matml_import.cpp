#include "exchange/matml_import.h"

#include <algorithm>
#include <exception>
#include <map>

#include "exchange/matml_reader.h"
#include "material/material_checks.h"
#include "material/material_database.h"
#include "material/material_rows.h"
#include "material/material_sources.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr char kImportPrefix[] = "IMP-";
constexpr int kImportNumberDigits = 4;
constexpr int kMostImportNumbers = 9999;

const GroupRecord* GroupNamed(const std::vector<GroupRecord>& groups, const std::string& name) {
  for (const GroupRecord& group : groups) {
    if (!Trim(name).empty() && Upper(Trim(group.groupName)) == Upper(Trim(name))) return &group;
  }
  return nullptr;
}

// "MatML-Import aus <file>: <the file's source>", cut to the field.
std::string ImportSource(const std::string& fileName, const std::string& fileSource) {
  std::string text = Oem("MatML-Import aus ") + fileName + ": ";
  text += fileSource.empty() ? Oem("ohne Quellenangabe in der Datei") : fileSource;
  return text.substr(0, kSourceWidth);
}

bool PartHasValues(const CurrentMaterial& m, int part) {
  switch (part) {
    case kPartFatigue:
      return m.fatigue.sigmaW != 0 || m.fatigue.sigmaSch != 0 || m.fatigue.sigmaBF != 0 ||
             m.fatigue.sigmaBW != 0 || m.fatigue.sigmaBSch != 0 || m.fatigue.tauF != 0 ||
             m.fatigue.tauW != 0 || m.fatigue.tauSch != 0;
    case kPartChem: {
      const auto given = [](double v) { return v != 0; };
      return std::any_of(m.chem.minPct.begin(), m.chem.minPct.end(), given) ||
             std::any_of(m.chem.maxPct.begin(), m.chem.maxPct.end(), given);
    }
    case kPartComp:
      return std::any_of(m.comp.designation.begin(), m.comp.designation.end(),
                         [](const std::string& d) { return !Trim(d).empty(); });
    default:
      return true;
  }
}

}  // namespace

MatmlImport::MatmlImport(MaterialDatabase& db, Prompts& prompts, const NumberSettings& numbers)
    : db_(db), prompts_(prompts), numbers_(numbers) {}

Result<std::string> MatmlImport::FreeIdentCode(const std::string& wanted,
                                               const std::vector<std::string>& assigned) {
  const auto free = [&](const std::string& code) {
    return std::find(assigned.begin(), assigned.end(), code) == assigned.end() &&
           !IdentCodeInCatalogue(db_, code);
  };
  if (!wanted.empty() && wanted.size() <= static_cast<size_t>(kIdentCodeWidth) &&
      wanted.find(' ') == std::string::npos && free(wanted)) {
    return wanted;
  }
  for (int n = 1; n <= kMostImportNumbers; ++n) {
    const std::string code = kImportPrefix + IntToStrZero(n, kImportNumberDigits);
    if (free(code)) return code;
  }
  return prompts_.Fail(Oem("Kein freier Ident-Code IMP-0001 ... IMP-9999 mehr"));
}

Result<MatmlImportPlan> MatmlImport::Plan(const std::string& path, const GroupChoice& chooseGroup) {
  const std::optional<std::string> text = platform::ReadWholeFile(path);
  if (!text) return prompts_.Fail(Oem("Datei ") + path + Oem(" nicht lesbar (höchstens 16 MiB)"));
  Result<std::vector<MatmlMaterial>> read = ReadMatml(*text);
  if (!read) return prompts_.Fail(read.What().Message());
  MatmlImportPlan plan;
  plan.file = path;
  const std::string fileName = platform::FileNameOf(path);
  const std::vector<GroupRecord> groups = CatalogueGroups(db_);
  std::map<std::string, int64_t> chosenGroups;  // by class name
  std::vector<std::string> assigned;
  for (const MatmlMaterial& found : *read) {
    CurrentMaterial m = CatalogueMaterialOf(found.material);
    const std::string name = Utf8ToCp850(found.material.name);
    const std::string className = Utf8ToCp850(found.className);
    const GroupRecord* group = GroupNamed(groups, className);
    if (!group) {
      auto chosen = chosenGroups.find(className);
      if (chosen == chosenGroups.end()) {
        const std::optional<int64_t> number =
            chooseGroup ? chooseGroup(groups, className) : std::nullopt;
        if (!number) {
          return prompts_.Fail(Oem("Werkstoff \"") + name +
                               Oem("\": keine Werkstoffgruppe für \"") + className + "\"");
        }
        chosen = chosenGroups.emplace(className, *number).first;
      }
      for (const GroupRecord& g : groups) {
        if (g.groupNo == chosen->second) group = &g;
      }
      if (!group) return prompts_.Fail(Oem("Werkstoffgruppe nicht gefunden !"));
    }
    m.group = *group;
    m.base.groupNo = group->groupNo;
    Result<std::string> ident = FreeIdentCode(Utf8ToCp850(found.material.identCode), assigned);
    if (!ident) return ident.What();
    assigned.push_back(*ident);
    m.base.identCode = m.fatigue.identCode = m.chem.identCode = m.comp.identCode = *ident;
    for (int part = 0; part < kSourcedPartCount; ++part) {
      const auto i = static_cast<size_t>(part);
      m.sources.text[i] = PartHasValues(m, part) ? ImportSource(fileName, m.sources.text[i]) : "";
    }
    if (std::optional<std::string> refusal = RefusedMaterialValues(m, numbers_)) {
      return prompts_.Fail(Oem("Werkstoff \"") + name + "\": " + *refusal +
                           Oem(" Nichts importiert."));
    }
    if (name.size() > static_cast<size_t>(kNameWidth)) {
      plan.notes.push_back(Oem("Name gekürzt: \"") + name + "\" -> \"" + m.base.name + "\"");
    }
    for (const std::string& note : found.notes)
      plan.notes.push_back(name + ": " + Utf8ToCp850(note));
    plan.materials.push_back(std::move(m));
  }
  return plan;
}

void MatmlImport::TakeBack(const std::vector<CurrentMaterial>& appended) {
  for (auto it = appended.rbegin(); it != appended.rend(); ++it) {
    // A row that cannot be flagged stays; the error that stopped the import is the one
    // the user is told, and the next material is taken back all the same.
    try {
      (void)DeleteMaterialRows(db_, *it);
    } catch (const std::exception&) {
      db_.CloseMaterialTable();
    }
  }
}

Outcome MatmlImport::Write(MatmlImportPlan& plan) {
  std::vector<CurrentMaterial> appended;
  try {
    for (CurrentMaterial& m : plan.materials) {
      appended.push_back(m);  // its rows so far are taken back if it fails half-way
      Outcome written = AppendMaterialRows(db_, appended.back());
      m = appended.back();
      if (!written) {
        TakeBack(appended);
        return prompts_.Fail(Oem("MatML-Import abgebrochen: nichts importiert."), written.Code());
      }
    }
  } catch (...) {
    db_.CloseMaterialTable();
    TakeBack(appended);
    throw;
  }
  return Outcome::Done();
}

}  // namespace vrk1
