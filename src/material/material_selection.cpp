#include "material/material_selection.h"

#include <vector>

#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_rows.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/strings.h"

namespace vrk1 {

namespace {
constexpr size_t kNameLength = 18;  // of vrk1base's name field
constexpr int kDinDesignation = 3;  // "DIN (Deutschland)", the fourth designation
}  // namespace

MaterialSelection::MaterialSelection(MaterialDatabase& db, CurrentMaterial& material,
                                     Prompts& prompts, PromptState& flags, RemarksList& remarks,
                                     std::string& projectName, SelectionServices services)
    : db_(db),
      m_(material),
      prompts_(prompts),
      flags_(flags),
      remarks_(remarks),
      projectName_(projectName),
      services_(std::move(services)) {}

Outcome MaterialSelection::MaterialValid() {
  if (!m_.materialInvalid) return Outcome::Done();
  return prompts_.Fail(Oem(kInvalidMaterialMessage));
}

bool MaterialSelection::FindIdentCode(const std::string& identCode) {
  return vrk1::FindIdentCode(db_, identCode);
}

namespace {
void CopyIdentCodeOf(CurrentMaterial& m) {
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = m.base.identCode;
}
}  // namespace

void MaterialSelection::CopyIdentCode() {
  CopyIdentCodeOf(m_);
}

Outcome MaterialSelection::ReadAndDerive(CurrentMaterial& material) {
  CopyIdentCodeOf(material);
  Outcome read = db_.ReadCurrentMaterial(material);
  // A dependent row that was not found is written under the base's ident code later.
  CopyIdentCodeOf(material);
  if (read) DeriveMaterialValues(material, remarks_);
  return read;
}

void MaterialSelection::StartNewWork() {
  ClearRemarks(m_, remarks_);
  projectName_.clear();
}

Outcome MaterialSelection::SelectGroup() {
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kGroups, false); !opened) return opened;
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  db_.Table().SetTitles("", Oem("Werkstoffgruppe"));
  if (!services_.pick(Oem("Werkstoffgruppe"))) {
    db_.CloseMaterialTable();
    return Outcome::Cancelled();
  }
  ReadGroupRecord(db_.Table(), m_);
  m_.base.groupNo = m_.group.groupNo;
  m_.groupRecNo = db_.Table().RecNo();
  db_.CloseMaterialTable();
  return Outcome::Done();
}

std::vector<std::string> MaterialSelection::GroupTexts() {
  std::vector<std::string> texts;
  if (!db_.OpenMaterialTable(table_kind::kGroups, false)) return texts;
  dbf::TableBrowser& table = db_.Table();
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    texts.push_back(table.FieldText(kGroupNoField) + " " + AnsiToOem(Trim(table.FieldText(2))));
  }
  db_.CloseMaterialTable();
  return texts;
}

Outcome MaterialSelection::SelectMaterial(bool byGroup) {
  StartNewWork();
  dbf::TableBrowser& table = db_.Table();
  if (byGroup) {
    if (Outcome group = SelectGroup(); !group) return group;
    const std::string key = IntToStrRight(m_.base.groupNo, 2);
    if (Outcome opened = db_.OpenMaterialTable(table_kind::kBase, false); !opened) return opened;
    if (!db_.FindKey(key)) {
      Outcome missing = prompts_.Fail("Werkstoffgruppe " + key + " nicht gefunden !");
      remarks_.Add("Werkstoffgruppe fehlt");
      m_.materialInvalid = true;
      db_.CloseMaterialTable();
      return missing;
    }
    db_.CloseMaterialTable();
    if (Outcome opened = db_.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
      return opened;
    }
    table.SetFilter(table.FieldName(kBaseGroupNoField) + " = " + key);
  } else {
    if (Outcome opened = db_.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
      return opened;
    }
    if (m_.group.groupNo != 0) {
      // The row of the grade whose size class holds the part's thickness, when it is
      // another: the one the size note names.
      const SizeSibling* other = RowHoldingThickness(m_);
      FindIdentCode(other ? other->identCode : m_.base.identCode);
    }
  }
  return PickAndRead(m_);
}

Outcome MaterialSelection::PickMaterial(CurrentMaterial& into) {
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
    return opened;
  }
  if (!Trim(m_.base.identCode).empty()) FindIdentCode(m_.base.identCode);
  return PickAndRead(into);
}

Outcome MaterialSelection::PickAndRead(CurrentMaterial& into) {
  dbf::TableBrowser& table = db_.Table();
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  table.SetTitles("", Oem("Werkstoff wählen"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    table.SetFilter("");
    db_.CloseMaterialTable();
    return Outcome::Cancelled();
  }
  into.baseRecNo = table.RecNo();
  ReadBaseRecord(table, into);
  table.SetFilter("");
  db_.CloseMaterialTable();
  return ReadAndDerive(into);
}

Outcome MaterialSelection::SelectByComparison() {
  StartNewWork();
  dbf::TableBrowser& table = db_.Table();
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kComp, false); !opened) return opened;
  if (!Trim(m_.base.identCode).empty()) {
    FindIdentCode(m_.base.identCode);
  }
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  table.SetTitles("", Oem("Werkstoff wählen"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    db_.CloseMaterialTable();
    return Outcome::Cancelled();
  }
  m_.compRecNo = table.RecNo();
  ReadCompRecord(table, m_);
  db_.CloseMaterialTable();
  const CompRecord chosen = m_.comp;
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
    return opened;
  }
  if (FindIdentCode(chosen.identCode)) {
    m_.baseRecNo = table.RecNo();
    ReadBaseRecord(table, m_);
  } else {
    const std::string text = "Ident Code " + Trim(chosen.identCode) + " nicht gefunden !";
    prompts_.ErrorMessage(text);
    remarks_.Add(text);
    const int64_t groupNo = m_.base.groupNo;
    m_.base = BaseRecord{};
    m_.base.groupNo = groupNo;
    m_.fatigue = FatigueRecord{};
    m_.hasFatigue = false;
    m_.hasChem = false;
    m_.base.identCode = chosen.identCode;
    m_.base.name = Trim(chosen.designation[kDinDesignation]).substr(0, kNameLength);
    // Without a base row nothing may be written over the material selected before.
    m_.baseRecNo = 0;
  }
  db_.CloseMaterialTable();
  return ReadAndDerive(m_);
}

bool MaterialSelection::IdentCodeTaken(const std::string& identCode, int64_t ownRecNo) {
  const bool taken = IdentCodeInCatalogue(db_, identCode, ownRecNo);
  if (taken) prompts_.ErrorMessage("Ident Code " + Trim(identCode) + " ist schon vorhanden !");
  return taken;
}

bool MaterialSelection::GroupRefused(int64_t groupNo) {
  for (const std::string& group : GroupTexts()) {
    if (ParseInt(RemoveBlanks(LeftStr(group, 2))) == groupNo) return false;
  }
  prompts_.ErrorMessage("Werkstoffgruppe nicht gefunden !");
  return true;
}

Outcome MaterialSelection::EditMaterial() {
  if (Outcome valid = MaterialValid(); !valid) return valid;
  if (Outcome read = ReadAndDerive(m_); !read) return read;
  const std::string before = m_.base.identCode;
  const int64_t ownRecNo = m_.baseRecNo;
  const auto check = [&](const CurrentMaterial& typed) {
    const bool ownCode = Trim(typed.base.identCode) == Trim(before);
    return (ownCode || !IdentCodeTaken(typed.base.identCode, ownRecNo)) &&
           !GroupRefused(typed.base.groupNo);
  };
  if (Outcome edited = services_.editForm(m_, check); !edited) return edited;
  CopyIdentCode();
  if (m_.baseRecNo == 0) {
    remarks_.Add("Fatal  : Recno base=0");
    return Outcome::Failed("Fatal  : Recno base=0");
  }
  for (int kind : {table_kind::kBase, table_kind::kFatigue, table_kind::kChem, table_kind::kComp}) {
    // A changed ident code is written over the rows that still hold the old one.
    if (Outcome written = db_.WriteMaterialTable(kind, m_, before); !written) return written;
  }
  if (Outcome written = db_.WriteSources(m_, before); !written) return written;
  // The indexes not open during the writes still hold the old code; an index is only
  // rebuilt by itself when the row count changes.
  if (Trim(m_.base.identCode) != Trim(before)) {
    if (Outcome rebuilt = db_.RebuildIndexes(); !rebuilt) return rebuilt;
  }
  DeriveMaterialValues(m_, remarks_);
  return Outcome::Done();
}

Outcome MaterialSelection::NewMaterial() {
  CurrentMaterial fresh;
  fresh.thickness = m_.thickness;
  fresh.group = m_.group;
  fresh.base.groupNo = m_.group.groupNo;
  const auto check = [this](const CurrentMaterial& typed) {
    if (Trim(typed.base.identCode).empty()) {
      prompts_.ErrorMessage("Ident Code fehlt !");
      return false;
    }
    return !IdentCodeTaken(typed.base.identCode, 0) && !GroupRefused(typed.base.groupNo);
  };
  if (Outcome edited = services_.editForm(fresh, check); !edited) return edited;
  if (Outcome written = AppendMaterialRows(db_, fresh); !written) return written;
  ClearRemarks(fresh, remarks_);
  if (Outcome read = ReadAndDerive(fresh); !read) return read;
  m_ = fresh;
  projectName_.clear();  // the new material starts new work
  return Outcome::Done();
}

Outcome MaterialSelection::DeleteMaterial() {
  if (Outcome valid = MaterialValid(); !valid) return valid;
  flags_.CurrentHelpNumber = kHelpDeleteMaterial;
  bool yes = false;
  Outcome asked = prompts_.AskYesNo("Werkstoff " + RemoveBlanks(m_.base.identCode) + " (" +
                                        RemoveBlanks(m_.base.name) + Oem(") wirklich löschen ?"),
                                    yes);
  if (!asked) return asked;
  if (!yes) return Outcome::Cancelled();
  CopyIdentCode();
  if (Outcome read = db_.ReadCurrentMaterial(m_); !read) return read;
  if (Outcome deleted = DeleteMaterialRows(db_, m_); !deleted) return deleted;
  prompts_.InfoMessage(Oem("Werkstoff wurde gelöscht."));
  m_.materialInvalid = true;
  return Outcome::Done();
}

}  // namespace vrk1
