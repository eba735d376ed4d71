#pragma once
// The materials of a MatML file added to the catalogue, through the checks of the
// material data form, with the file recorded as the source of their values in vrk1src.
// All or nothing: every material is checked before the first row is written, and when a
// write fails the rows written so far are flagged deleted again.
//
// A material keeps the ident code the file gives (files of this program) when it is
// free; others get the first free "IMP-nnnn". Its group is the catalogue group whose name
// its class names; a class that names none is asked for (once per class).
//
// Borrows the database and the prompts, which must outlive it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "material/current_material.h"
#include "util/number_settings.h"
#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
class Prompts;

struct MatmlImportPlan {
  std::string file;                        // OEM
  std::vector<CurrentMaterial> materials;  // checked, ready to be appended
  std::vector<std::string> notes;          // what the user should know (OEM)
};

class MatmlImport {
 public:
  // The group for the materials of a class no group's name names (className OEM, "" when
  // the file names none); nothing gives up the import.
  using GroupChoice = std::function<std::optional<int64_t>(const std::vector<GroupRecord>& groups,
                                                           const std::string& className)>;

  MatmlImport(MaterialDatabase& db, Prompts& prompts, const NumberSettings& numbers);

  // Reads and checks the file; a refusal is reported and answered, nothing written.
  Result<MatmlImportPlan> Plan(const std::string& path, const GroupChoice& chooseGroup);
  // Appends every material of the plan, or none. The record numbers of the rows written
  // are kept in the plan's materials.
  Outcome Write(MatmlImportPlan& plan);

 private:
  Result<std::string> FreeIdentCode(const std::string& wanted,
                                    const std::vector<std::string>& assigned);
  // Takes back the rows of the materials appended so far, the last first.
  void TakeBack(const std::vector<CurrentMaterial>& appended);

  MaterialDatabase& db_;
  Prompts& prompts_;
  const NumberSettings& numbers_;
};

}  // namespace vrk1
