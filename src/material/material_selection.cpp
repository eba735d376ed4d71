#include "material/material_selection.h"

#include <vector>

#include "help/remarks_list.h"
#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/command_flags.h"
#include "util/number_format.h"
#include "util/prompts.h"
#include "util/strings.h"

namespace vrk1 {

namespace {
constexpr size_t kNameLength = 18;  // of vrk1base's name field
constexpr int kDinDesignation = 3;  // "DIN (Deutschland)", the fourth designation
}  // namespace

MaterialSelection::MaterialSelection(MaterialDatabase& db, CurrentMaterial& material,
                                     Prompts& prompts, CommandFlags& flags, RemarksList& remarks,
                                     std::string& projectName, SelectionServices services)
    : db_(db),
      m_(material),
      prompts_(prompts),
      flags_(flags),
      remarks_(remarks),
      projectName_(projectName),
      services_(std::move(services)) {}

bool MaterialSelection::Abort() {
  flags_.AbortFlag = true;
  return false;
}

bool MaterialSelection::RefuseInvalid() {
  if (!m_.materialInvalid) return false;
  prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
  Abort();
  return true;
}

bool MaterialSelection::FindIdentCode(const std::string& identCode) {
  dbf::TableBrowser& table = db_.Table();
  return db_.FindKey(PadRight(OemToAnsi(Trim(identCode)), table.FieldLength(kIdentCodeField)));
}

namespace {
void CopyIdentCodeOf(CurrentMaterial& m) {
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = m.base.identCode;
}
}  // namespace

void MaterialSelection::CopyIdentCode() {
  CopyIdentCodeOf(m_);
}

void MaterialSelection::ReadAndDerive(CurrentMaterial& material) {
  CopyIdentCodeOf(material);
  db_.ReadCurrentMaterial(material);
  // A dependent row that was not found is written under the base's ident code later.
  CopyIdentCodeOf(material);
  if (!flags_.AbortFlag) DeriveMaterialValues(material, remarks_);
}

void MaterialSelection::StartNewWork() {
  ClearRemarks(m_, remarks_);
  projectName_.clear();
}

bool MaterialSelection::SelectGroup() {
  if (!db_.OpenMaterialTable(table_kind::kGroups, false)) return false;
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  db_.Table().SetTitles("", Oem("Werkstoffgruppe"));
  if (!services_.pick(Oem("Werkstoffgruppe"))) {
    db_.CloseMaterialTable();
    return Abort();
  }
  ReadGroupRecord(db_.Table(), flags_, m_);
  m_.base.groupNo = m_.group.groupNo;
  m_.groupRecNo = db_.Table().RecNo();
  db_.CloseMaterialTable();
  return true;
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

bool MaterialSelection::SelectMaterial(bool byGroup) {
  StartNewWork();
  dbf::TableBrowser& table = db_.Table();
  if (byGroup) {
    if (!SelectGroup()) return false;
    const std::string key = IntToStrRight(m_.base.groupNo, 2);
    if (!db_.OpenMaterialTable(table_kind::kBase, false)) return false;
    if (!db_.FindKey(key)) {
      const std::string text = "Werkstoffgruppe " + key + " nicht gefunden !";
      prompts_.ErrorMessage(text);
      remarks_.Add("Werkstoffgruppe fehlt");
      m_.materialInvalid = true;
      db_.CloseMaterialTable();
      return Abort();
    }
    db_.CloseMaterialTable();
    if (!db_.OpenMaterialTable(table_kind::kBaseByIdent, false)) return false;
    table.SetFilter(table.FieldName(kBaseGroupNoField) + " = " + key);
  } else {
    if (!db_.OpenMaterialTable(table_kind::kBaseByIdent, false)) return false;
    if (m_.group.groupNo != 0) {
      FindIdentCode(m_.base.identCode);
    }
  }
  return PickAndRead(m_);
}

bool MaterialSelection::PickMaterial(CurrentMaterial& into) {
  if (!db_.OpenMaterialTable(table_kind::kBaseByIdent, false)) return false;
  if (!Trim(m_.base.identCode).empty()) FindIdentCode(m_.base.identCode);
  return PickAndRead(into);
}

bool MaterialSelection::PickAndRead(CurrentMaterial& into) {
  dbf::TableBrowser& table = db_.Table();
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  table.SetTitles("", Oem("Werkstoff wählen"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    table.SetFilter("");
    db_.CloseMaterialTable();
    return Abort();
  }
  into.baseRecNo = table.RecNo();
  ReadBaseRecord(table, flags_, into);
  table.SetFilter("");
  db_.CloseMaterialTable();
  ReadAndDerive(into);
  return !flags_.AbortFlag;
}

bool MaterialSelection::SelectByComparison() {
  StartNewWork();
  dbf::TableBrowser& table = db_.Table();
  if (!db_.OpenMaterialTable(table_kind::kComp, false)) return false;
  if (!Trim(m_.base.identCode).empty()) {
    FindIdentCode(m_.base.identCode);
  }
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  table.SetTitles("", Oem("Werkstoff wählen"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    db_.CloseMaterialTable();
    return Abort();
  }
  m_.compRecNo = table.RecNo();
  ReadCompRecord(table, flags_, m_);
  db_.CloseMaterialTable();
  const CompRecord chosen = m_.comp;
  if (!db_.OpenMaterialTable(table_kind::kBaseByIdent, false)) return false;
  if (FindIdentCode(chosen.identCode)) {
    m_.baseRecNo = table.RecNo();
    ReadBaseRecord(table, flags_, m_);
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
  ReadAndDerive(m_);
  return !flags_.AbortFlag;
}

bool MaterialSelection::IdentCodeTaken(const std::string& identCode, int64_t ownRecNo) {
  dbf::TableBrowser& table = db_.Table();
  if (!db_.OpenMaterialTable(table_kind::kBaseByIdent, false)) return true;
  bool taken = false;
  if (FindIdentCode(identCode)) {
    // FindKey accepts a prefix; only the whole code counts.
    taken = Trim(AnsiToOem(table.FieldText(kIdentCodeField))) == Trim(identCode) &&
            table.RecNo() != ownRecNo;
  }
  db_.CloseMaterialTable();
  if (taken) {
    prompts_.ErrorMessage("Ident Code " + Trim(identCode) + " ist schon vorhanden !");
    Abort();
  }
  return taken;
}

bool MaterialSelection::GroupRefused(int64_t groupNo) {
  for (const std::string& group : GroupTexts()) {
    if (ParseInt(RemoveBlanks(LeftStr(group, 2))) == groupNo) return false;
  }
  prompts_.ErrorMessage("Werkstoffgruppe nicht gefunden !");
  return true;
}

bool MaterialSelection::EditMaterial() {
  if (RefuseInvalid()) return false;
  ReadAndDerive(m_);
  if (flags_.AbortFlag) return false;
  const std::string before = m_.base.identCode;
  const int64_t ownRecNo = m_.baseRecNo;
  const auto check = [&](const CurrentMaterial& typed) {
    const bool ownCode = Trim(typed.base.identCode) == Trim(before);
    return (ownCode || !IdentCodeTaken(typed.base.identCode, ownRecNo)) &&
           !GroupRefused(typed.base.groupNo);
  };
  if (!services_.editForm(m_, check)) return Abort();
  CopyIdentCode();
  if (m_.baseRecNo == 0) {
    remarks_.Add("Fatal  : Recno base=0");
    return false;
  }
  for (int kind : {table_kind::kBase, table_kind::kFatigue, table_kind::kChem, table_kind::kComp}) {
    // A changed ident code is written over the rows that still hold the old one.
    if (!db_.WriteMaterialTable(kind, m_, before)) return false;
  }
  if (!db_.WriteSources(m_, before)) return false;
  // The indexes not open during the writes still hold the old code; an index is only
  // rebuilt by itself when the row count changes.
  if (Trim(m_.base.identCode) != Trim(before) && !db_.RebuildIndexes()) return false;
  DeriveMaterialValues(m_, remarks_);
  return true;
}

bool MaterialSelection::NewMaterial() {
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
  if (!services_.editForm(fresh, check)) return Abort();
  fresh.fatigue.identCode = fresh.chem.identCode = fresh.comp.identCode = fresh.base.identCode;
  if (!db_.OpenMaterialTable(table_kind::kBase, false)) return false;
  dbf::TableBrowser& table = db_.Table();
  table.ClearRecord();
  WriteBaseRecord(table, flags_, fresh);
  if (!table.AppendWithLock()) {
    db_.ReportLockFailure();
    db_.CloseMaterialTable();
    return false;
  }
  fresh.baseRecNo = table.RecNo();
  db_.CloseMaterialTable();
  for (int kind : {table_kind::kFatigue, table_kind::kChem, table_kind::kComp}) {
    if (!db_.WriteMaterialTable(kind, fresh)) return false;
  }
  if (!db_.WriteSources(fresh)) return false;
  ClearRemarks(fresh, remarks_);
  ReadAndDerive(fresh);
  if (flags_.AbortFlag) return false;
  m_ = fresh;
  projectName_.clear();  // the new material starts new work
  return true;
}

bool MaterialSelection::DeleteMaterial() {
  if (RefuseInvalid()) return false;
  flags_.CurrentHelpNumber = kHelpDeleteMaterial;
  bool yes = false;
  prompts_.AskYesNo("Werkstoff " + RemoveBlanks(m_.base.identCode) + " (" +
                        RemoveBlanks(m_.base.name) + Oem(") wirklich löschen ?"),
                    yes);
  if (flags_.AbortFlag || !yes) return Abort();
  CopyIdentCode();
  db_.ReadCurrentMaterial(m_);
  if (flags_.AbortFlag) return false;
  const std::string key = m_.base.identCode;
  struct Row {
    int kind;
    bool present;
    int64_t recNo;
  };
  std::vector<Row> rows = {{table_kind::kBase, m_.baseRecNo != 0, m_.baseRecNo},
                           {table_kind::kFatigue, m_.hasFatigue, m_.fatigueRecNo},
                           {table_kind::kChem, m_.hasChem, m_.chemRecNo},
                           {table_kind::kComp, m_.hasComp, m_.compRecNo}};
  // The sources go with the values they name.
  for (int64_t recNo : m_.sources.recNo) {
    if (recNo != 0) rows.push_back({table_kind::kSources, true, recNo});
  }
  for (const Row& row : rows) {
    if (!row.present) continue;
    if (!db_.OpenMaterialTable(row.kind, false)) return false;
    db_.GoToRow(row.recNo);
    const bool marked = db_.MarkDeleted(key);
    db_.CloseMaterialTable();
    if (!marked) return Abort();
  }
  prompts_.InfoMessage(Oem("Werkstoff wurde gelöscht."));
  m_.materialInvalid = true;
  return true;
}

}  // namespace vrk1
