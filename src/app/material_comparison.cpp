#include "app/material_comparison.h"

#include <algorithm>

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

MaterialComparison::MaterialComparison(Prompts& prompts) : prompts_(prompts) {}

Outcome MaterialComparison::CheckCurrent(const CurrentMaterial& current) {
  if (!current.materialInvalid && !Trim(current.base.identCode).empty()) return Outcome::Done();
  return prompts_.Fail(Oem(kInvalidMaterialMessage));
}

Outcome MaterialComparison::ChooseMaterials(const CurrentMaterial& current, const Pick& pick) {
  if (Outcome usable = CheckCurrent(current); !usable) return usable;
  std::vector<CurrentMaterial> chosen(1);
  if (Outcome picked = pick(chosen[0]); !picked) return picked;
  bool third = false;
  if (Outcome asked = prompts_.AskYesNo(Oem("Dritten Werkstoff wählen ?"), third); !asked) {
    return asked;
  }
  if (third) {
    chosen.emplace_back();
    if (Outcome picked = pick(chosen[1]); !picked) return picked;
  }
  others_ = std::move(chosen);
  return Outcome::Done();
}

Outcome MaterialComparison::TakeIdentCodes(const std::vector<std::string>& identCodes,
                                           const SelectByIdent& select) {
  if (identCodes.empty() || identCodes.size() >= kMaxComparedMaterials) {
    return prompts_.Fail(Oem("Werkstoffvergleich: ein oder zwei Ident-Codes angeben"));
  }
  std::vector<CurrentMaterial> chosen;
  for (const std::string& code : identCodes) {
    CurrentMaterial& m = chosen.emplace_back();
    if (Outcome selected = select(code, m); !selected || m.materialInvalid) {
      // A failure of the tables has been said where it happened.
      if (selected || selected.Code() == kNoSuchMaterial) {
        return prompts_.Fail("Ident Code " + code + " nicht gefunden !");
      }
      return selected;
    }
  }
  others_ = std::move(chosen);
  return Outcome::Done();
}

void MaterialComparison::AddMaterial(const CurrentMaterial& material) {
  const auto same = [&material](const CurrentMaterial& other) {
    return other.base.identCode == material.base.identCode;
  };
  if (std::any_of(others_.begin(), others_.end(), same)) return;
  if (others_.size() + 1 >= kMaxComparedMaterials) others_.erase(others_.begin());
  others_.push_back(material);
}

Outcome MaterialComparison::ChooseKind() {
  const std::vector<DiagramKind> kinds = ComparisonKinds();
  int choice = 1;
  for (size_t i = 0; i < kinds.size(); ++i) {
    prompts_.Options().Set(static_cast<int>(i) + 1, DescribeDiagram(kinds[i]).caption);
    if (kinds[i] == kind_) choice = static_cast<int>(i) + 1;
  }
  if (Outcome asked =
          prompts_.AskChoice(Oem("Werkstoffvergleich"), static_cast<int>(kinds.size()), choice);
      !asked) {
    return asked;
  }
  kind_ = kinds[static_cast<size_t>(choice - 1)];
  return Outcome::Done();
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
