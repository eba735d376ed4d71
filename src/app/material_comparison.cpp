#include "app/material_comparison.h"

#include <algorithm>

#include "app/command_flags.h"
#include "app/command_line.h"
#include "app/diagram_output.h"
#include "diagrams/comparison.h"
#include "material/material_database.h"
#include "output/comparison_sheet.h"
#include "output/output_channel.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/strings.h"

namespace vrk1 {

MaterialComparison::MaterialComparison(Prompts& prompts, CommandFlags& flags)
    : prompts_(prompts), flags_(flags) {}

bool MaterialComparison::RefuseCurrent(const CurrentMaterial& current) {
  if (!current.materialInvalid && !Trim(current.base.identCode).empty()) return false;
  prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
  flags_.AbortFlag = true;
  return true;
}

bool MaterialComparison::ChooseMaterials(const CurrentMaterial& current, const Pick& pick) {
  if (RefuseCurrent(current)) return false;
  std::vector<CurrentMaterial> chosen(1);
  if (!Carried(flags_, pick(chosen[0]))) return false;
  bool third = false;
  if (!Carried(flags_, prompts_.AskYesNo(Oem("Dritten Werkstoff wählen ?"), third))) return false;
  if (third) {
    chosen.emplace_back();
    if (!Carried(flags_, pick(chosen[1]))) return false;
  }
  others_ = std::move(chosen);
  return true;
}

bool MaterialComparison::TakeIdentCodes(const std::vector<std::string>& identCodes,
                                        const SelectByIdent& select) {
  if (identCodes.empty() || identCodes.size() >= kMaxComparedMaterials) {
    prompts_.ErrorMessage(Oem("Werkstoffvergleich: ein oder zwei Ident-Codes angeben"));
    flags_.AbortFlag = true;
    return false;
  }
  std::vector<CurrentMaterial> chosen;
  for (const std::string& code : identCodes) {
    CurrentMaterial& m = chosen.emplace_back();
    if (Outcome selected = select(code, m); !selected || m.materialInvalid) {
      // A failure of the tables has been reported where it happened.
      if (selected || selected.Code() == kNoSuchMaterial) {
        prompts_.ErrorMessage("Ident Code " + code + " nicht gefunden !");
      }
      flags_.AbortFlag = true;
      return false;
    }
  }
  others_ = std::move(chosen);
  return true;
}

void MaterialComparison::AddMaterial(const CurrentMaterial& material) {
  const auto same = [&material](const CurrentMaterial& other) {
    return other.base.identCode == material.base.identCode;
  };
  if (std::any_of(others_.begin(), others_.end(), same)) return;
  if (others_.size() + 1 >= kMaxComparedMaterials) others_.erase(others_.begin());
  others_.push_back(material);
}

bool MaterialComparison::ChooseKind() {
  const std::vector<DiagramKind> kinds = ComparisonKinds();
  int choice = 1;
  for (size_t i = 0; i < kinds.size(); ++i) {
    prompts_.Options().Set(static_cast<int>(i) + 1, DescribeDiagram(kinds[i]).caption);
    if (kinds[i] == kind_) choice = static_cast<int>(i) + 1;
  }
  if (!Carried(flags_, prompts_.AskChoice(Oem("Werkstoffvergleich"), static_cast<int>(kinds.size()),
                                          choice))) {
    return false;
  }
  kind_ = kinds[static_cast<size_t>(choice - 1)];
  return true;
}

std::vector<CurrentMaterial> MaterialComparison::Materials(const CurrentMaterial& current) const {
  std::vector<CurrentMaterial> materials = {current};
  for (CurrentMaterial other : others_) {
    other.thickness = GroupHasThickness(other) ? current.thickness : kDefaultThickness;
    materials.push_back(std::move(other));
  }
  return materials;
}

bool CompareInBatch(const CommandLine& commandLine, const CurrentMaterial& current,
                    const StressInput& stress, MaterialComparison& comparison,
                    const MaterialComparison::SelectByIdent& select, DiagramOutput& drawings,
                    OutputChannel& reports) {
  if (!comparison.TakeIdentCodes(commandLine.compareWith, select)) return false;
  const std::vector<CurrentMaterial> materials = comparison.Materials(current);
  if (commandLine.mode == CommandLine::Mode::BatchCompareText) {
    return reports
        .WithDefaultTarget(ReportTarget::kTxtNamedFile,
                           [&reports, &materials, &stress] {
                             return PrintComparisonSheet(reports, materials, stress,
                                                         ReportTarget::kAsk);
                           })
        .IsDone();
  }
  const std::optional<DiagramKind> kind = DiagramKindFromNumber(commandLine.cadKind);
  return kind && drawings.DrawComparison(*kind, commandLine.cadDevice, materials).IsDone();
}

}  // namespace vrk1
