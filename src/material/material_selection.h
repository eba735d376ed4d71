#pragma once
// The commands that make a material the current one, edit, create or delete it. Every
// choice happens in a pick list on the table the command opened; the window supplies the
// pick list and the data form, so the commands themselves run without one.
//
// Borrows the database, the current material, prompts, flags, remarks and the project
// name, which must outlive it.
#include <functional>
#include <string>
#include <vector>

#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
class Prompts;
class RemarksList;
struct PromptState;
struct CurrentMaterial;

inline constexpr int kHelpMaterialPick = 9520;
inline constexpr int kHelpDeleteMaterial = 5430;

struct SelectionServices {
  // Shows the open table as a pick list under the title; true on OK with the table on
  // the row chosen, false on Cancel.
  std::function<bool(const std::string& titleOem)> pick;
  // The command's check of the values the form takes: false (after saying why) keeps the
  // form open with what was typed.
  using FormCheck = std::function<bool(const CurrentMaterial&)>;
  // Shows the material data form on the material: done when OK took the values.
  std::function<Outcome(CurrentMaterial&, const FormCheck&)> editForm;
};

class MaterialSelection {
 public:
  MaterialSelection(MaterialDatabase& db, CurrentMaterial& material, Prompts& prompts,
                    PromptState& flags, RemarksList& remarks, std::string& projectName,
                    SelectionServices services);

  // Each is done when it was carried out, cancelled with the user, or failed (reported).
  Outcome SelectGroup();
  Outcome SelectMaterial(bool byGroup);
  Outcome SelectByComparison();
  // The pick list of the whole base table, placed on the current material; the material
  // picked is read with its dependent rows into `into`. The current material, the
  // project name and the remarks stay as they are.
  Outcome PickMaterial(CurrentMaterial& into);
  Outcome EditMaterial();
  Outcome DeleteMaterial();
  // The groups as the data form lists them: field 1 as stored, a blank, the name (OEM).
  std::vector<std::string> GroupTexts();
  // The data form on an empty record in the group chosen last; OK appends the base row and
  // its dependent rows. The current material stays until the new one is stored and read.
  Outcome NewMaterial();

 private:
  // Failed, reported, when the current material is marked invalid.
  Outcome MaterialValid();
  // True when another base row than the current material's holds the ident code.
  bool IdentCodeTaken(const std::string& identCode, int64_t ownRecNo);
  // The refusals the data form shows before it closes: no group table row for the group,
  // and for a new material a missing ident code.
  bool GroupRefused(int64_t groupNo);
  // FindKey on the open table for an ident code as stored (padded, ANSI).
  bool FindIdentCode(const std::string& identCode);
  void CopyIdentCode();
  // The open table as the pick list "Werkstoff wählen"; the row picked read into `into`.
  Outcome PickAndRead(CurrentMaterial& into);
  // Reads the rows of the material's ident code and derives its values.
  Outcome ReadAndDerive(CurrentMaterial& material);
  void StartNewWork();

  MaterialDatabase& db_;
  CurrentMaterial& m_;
  Prompts& prompts_;
  PromptState& flags_;
  RemarksList& remarks_;
  std::string& projectName_;
  SelectionServices services_;
};

}  // namespace vrk1
