#pragma once
// The set of materials compared side by side: the current material first, then up to two
// more chosen in turn, and the diagram they were last drawn in. Kept for the run only;
// the project file does not hold it.
//
// Borrows the prompts, which must outlive it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/diagram_kinds.h"
#include "material/current_material.h"
#include "util/outcome.h"

namespace vrk1 {

class DiagramOutput;
class OutputChannel;
class Prompts;
struct CommandLine;

class MaterialComparison {
 public:
  // Reads a further material into its argument (a pick list, or the tables by ident
  // code); not done when none was read.
  using Pick = std::function<Outcome(CurrentMaterial&)>;
  using SelectByIdent = std::function<Outcome(std::string_view identCode, CurrentMaterial&)>;

  explicit MaterialComparison(Prompts& prompts);

  // The second material, then, when the user asks for it, the third. The set chosen
  // before stays when a choice is cancelled or fails.
  Outcome ChooseMaterials(const CurrentMaterial& current, const Pick& pick);
  // The further materials by their ident codes (batch runs); a code that selects nothing
  // is said and fails.
  Outcome TakeIdentCodes(const std::vector<std::string>& identCodes, const SelectByIdent& select);
  bool HasMaterials() const { return !others_.empty(); }
  // Adds a further material (the similar materials' choice); with two already there, the
  // one added first gives way. A material already in the set is not added twice.
  void AddMaterial(const CurrentMaterial& material);

  // The diagram kind: Smith or Haigh of one load case (1–3, 6–8); the last one chosen is
  // offered first.
  Outcome ChooseKind();
  DiagramKind Kind() const { return kind_; }
  // The kind ChooseKind offers first.
  void OfferKind(DiagramKind kind) { kind_ = kind; }

  // The current material followed by the others, which take its thickness when their
  // group has one.
  std::vector<CurrentMaterial> Materials(const CurrentMaterial& current) const;

 private:
  // Done for a current material to compare with, selected and valid; otherwise failed
  // with a message.
  Outcome CheckCurrent(const CurrentMaterial& current);

  Prompts& prompts_;
  std::vector<CurrentMaterial> others_;           // at most two
  DiagramKind kind_ = DiagramKind::SmithTension;  // the diagram chosen last
};

// The batch comparison ("/CMPi:j", "/CMPI"): the current material with the materials the
// command line names, drawn as diagram j on device i or written as the comparison sheet
// to the project's name with ".txt". False when nothing was written.
[[nodiscard]] bool CompareInBatch(const CommandLine& commandLine, const CurrentMaterial& current,
                                  const StressInput& stress, MaterialComparison& comparison,
                                  const MaterialComparison::SelectByIdent& select,
                                  DiagramOutput& drawings, OutputChannel& reports);

}  // namespace vrk1
