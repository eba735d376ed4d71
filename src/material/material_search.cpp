#include "material/material_search.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dbf/engine_errors.h"
#include "dbf/table_file.h"
#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_selection.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/directory.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/strings.h"

namespace vrk1 {

namespace {

// Fields of the search table, in the order of the layout in material_search.h.
enum SearchField { kIdent = 1, kName, kMaterialNo, kGroup, kFirstValue };

std::vector<dbf::FieldSpec> SearchTableFields() {
  std::vector<dbf::FieldSpec> fields = {
      {"IDENT", 'C', 9, 0}, {"WERKSTOFF", 'C', 18, 0}, {"WNR", 'C', 9, 0}, {"TYPNR", 'N', 2, 0}};
  for (SearchProperty p : kSearchProperties) {
    const bool twoDecimals =
        p == SearchProperty::A5 || p == SearchProperty::Z || p == SearchProperty::SafetyD;
    const int decimals = twoDecimals ? 2 : p == SearchProperty::Density ? 3 : 0;
    fields.push_back({SearchFieldName(p), 'N', decimals == 0 ? 10 : 8, decimals});
  }
  fields.push_back({"D_VON", 'N', 6, 1});
  fields.push_back({"D_BIS", 'N', 6, 1});
  return fields;
}

int FieldOf(SearchProperty p) {
  return kFirstValue + static_cast<int>(p);
}
constexpr int kSizeFrom = kFirstValue + kSearchPropertyCount;
constexpr int kSizeTo = kSizeFrom + 1;
// S_D is written with two decimals in eight places.
constexpr double kLargestSafety = 99999.99;

// One row of the search table, read through the record routines of the material tables.
struct SearchRow {
  BaseRecord base;
  FatigueRecord fatigue;  // all 0 without a fatigue row
  SizeClass size;
  double safety = 0;
};

// The material of a row as far as its safety at the operating point needs it: the values,
// the group (the size model's steel class) and the size class, at the thickness d where
// its group has one.
CurrentMaterial SafetyMaterial(const SearchRow& row, double thickness) {
  CurrentMaterial m;
  m.base = row.base;
  m.fatigue = row.fatigue;
  m.group.groupNo = row.base.groupNo;
  m.size.size = row.size;
  m.thickness = GroupHasThickness(m) && thickness > 0 ? thickness : kDefaultThickness;
  return m;
}

double ValueOf(const SearchRow& row, SearchProperty p) {
  switch (p) {
    case SearchProperty::Rm:
      return static_cast<double>(row.base.rm);
    case SearchProperty::Re:
      return static_cast<double>(row.base.re);
    case SearchProperty::E:
      return static_cast<double>(row.base.e);
    case SearchProperty::A5:
      return row.base.a5;
    case SearchProperty::Z:
      return row.base.z;
    case SearchProperty::Density:
      return row.base.rho;
    case SearchProperty::SigmaW:
      return static_cast<double>(row.fatigue.sigmaW);
    case SearchProperty::TauW:
      return static_cast<double>(row.fatigue.tauW);
    case SearchProperty::SigmaBW:
      return static_cast<double>(row.fatigue.sigmaBW);
    case SearchProperty::SafetyD:
      return row.safety;
  }
  return 0;
}

}  // namespace

MaterialSearch::MaterialSearch(MaterialDatabase& db, CurrentMaterial& material, Prompts& prompts,
                               PromptState& flags, std::string& projectName,
                               SearchServices services)
    : db_(db),
      m_(material),
      prompts_(prompts),
      flags_(flags),
      projectName_(projectName),
      services_(std::move(services)) {}

Result<std::vector<SearchGroup>> MaterialSearch::Groups() {
  std::vector<SearchGroup> groups;
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kGroups, false); !opened) return opened;
  dbf::TableBrowser& table = db_.Table();
  CurrentMaterial scratch;
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    if (table.Deleted()) continue;
    ReadGroupRecord(table, scratch);
    groups.push_back({scratch.group.groupNo, scratch.group.groupName});
  }
  db_.CloseMaterialTable();
  return groups;
}

Outcome MaterialSearch::OpenSearchTable() {
  dbf::TableBrowser& table = db_.Table();
  CurrentMaterial scratch;
  // Fatigue strengths by ident code, then one row per base row.
  std::map<std::string, FatigueRecord> fatigue;
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kFatigue, false); !opened) return opened;
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    if (table.Deleted()) continue;
    ReadFatigueRecord(table, scratch);
    fatigue.try_emplace(Trim(scratch.fatigue.identCode), scratch.fatigue);
  }
  db_.CloseMaterialTable();
  Result<std::map<std::string, SizeClass>> sizes = db_.ReadAllSizeClasses();
  if (!sizes) return sizes.What();
  std::vector<SearchRow> rows;
  if (Outcome opened = db_.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
    return opened;
  }
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    if (table.Deleted()) continue;
    ReadBaseRecord(table, scratch);
    SearchRow& row = rows.emplace_back(SearchRow{scratch.base, {}, {}, 0});
    const std::string identCode = Trim(scratch.base.identCode);
    if (auto found = fatigue.find(identCode); found != fatigue.end()) row.fatigue = found->second;
    if (auto found = sizes->find(identCode); found != sizes->end()) row.size = found->second;
    if (services_.safety) {
      const std::optional<double> safety = services_.safety(SafetyMaterial(row, m_.thickness));
      row.safety = std::min(safety.value_or(0), kLargestSafety);
    }
  }
  db_.CloseMaterialTable();

  if (Outcome ready = db_.RunFolderReady(); !ready) return ready;
  const std::string path = db_.RunFolderFile(kSearchTableFile);
  (void)platform::RemoveFile(path);  // a table left by an earlier search, if any
  // The engine has reported why the table cannot be made.
  if (!dbf::TableFile::Create(table.Engine().Engine(), path, SearchTableFields())) {
    return Outcome::Failed();
  }
  table.OpenTable(path);
  for (const SearchRow& row : rows) {
    table.ClearRecord();
    table.SetFieldText(kIdent, OemToAnsi(row.base.identCode));
    table.SetFieldText(kName, OemToAnsi(row.base.name));
    table.SetFieldText(kMaterialNo, OemToAnsi(row.base.materialNo));
    table.SetFieldInt(kGroup, row.base.groupNo);
    for (SearchProperty p : kSearchProperties) table.SetFieldFloat(FieldOf(p), ValueOf(row, p));
    table.SetFieldFloat(kSizeFrom, row.size.from);
    table.SetFieldFloat(kSizeTo, row.size.to);
    if (!table.AppendWithLock()) {
      table.CloseTable();
      return db_.ReportLockFailure();
    }
  }
  return Outcome::Done();
}

int64_t MaterialSearch::ApplySearch(const SavedSearch& search) {
  dbf::TableBrowser& table = db_.Table();
  try {
    // Opened anew, the table holds no index: the order of an earlier try is rebuilt over.
    table.OpenTable(db_.RunFolderFile(kSearchTableFile));
    if (!table.BuildIndex(SearchSortKey(search.criteria), db_.RunFolderFile(kSearchIndexFile))) {
      return -1;
    }
    table.SetFilter(search.expression);
    int64_t matches = 0;
    for (table.GoTop(); !table.Eof(); table.Skip(1)) ++matches;
    table.GoTop();
    return matches;
  } catch (const dbf::ERodizError& error) {
    // The user's own filter: its fault is shown and the dialog stays open to mend it.
    prompts_.ErrorMessage(error.what());
    table.SetFilter("");
    return -1;
  }
}

Outcome MaterialSearch::Search(SavedSearch& last) {
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  const Result<std::vector<SearchGroup>> groups = Groups();
  if (!groups) return groups.What();
  if (Outcome opened = OpenSearchTable(); !opened) return opened;
  dbf::TableBrowser& table = db_.Table();
  int64_t matches = 0;
  const auto check = [&](const SavedSearch& search) {
    matches = ApplySearch(search);
    if (matches == 0) {
      prompts_.InfoMessage(
          Oem("Kein Werkstoff erfüllt die Suchbedingungen. Bitte die Bereiche erweitern."));
    }
    return matches > 0;
  };
  SavedSearch typed = last;
  if (!services_.dialog(typed, *groups, check)) {
    table.CloseTable();
    return Outcome::Cancelled();
  }
  last = typed;
  table.SetTitles(IntToStr(matches) + " Treffer", Oem("Werkstoff wählen"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    table.CloseTable();
    return Outcome::Cancelled();
  }
  return TakeMatch();
}

Outcome MaterialSearch::ReadMatch(CurrentMaterial& into) {
  dbf::TableBrowser& table = db_.Table();
  const std::string identCode = Trim(AnsiToOem(table.FieldText(kIdent)));
  table.CloseTable();
  if (Outcome selected = db_.SelectMaterial(identCode, into); !selected) {
    // Another program deleted or changed it since the search table was made.
    if (selected.Code() == kNoSuchMaterial) {
      return prompts_.Fail("Ident Code " + identCode + " nicht gefunden !");
    }
    return selected;
  }
  return Outcome::Done();
}

Outcome MaterialSearch::TakeMatch() {
  CurrentMaterial chosen = m_;
  if (Outcome read = ReadMatch(chosen); !read) return read;
  m_ = std::move(chosen);
  projectName_.clear();  // the selection starts new work
  return Outcome::Done();
}

Outcome MaterialSearch::PickMatch(const SavedSearch& search, CurrentMaterial& into) {
  if (search.expression.empty()) return Outcome::Cancelled();  // it asks for nothing
  flags_.CurrentHelpNumber = kHelpMaterialPick;
  if (Outcome opened = OpenSearchTable(); !opened) return opened;
  dbf::TableBrowser& table = db_.Table();
  const int64_t matches = ApplySearch(search);
  if (matches <= 0) {
    table.CloseTable();
    return Outcome::Cancelled();
  }
  table.SetTitles(IntToStr(matches) + " Treffer der letzten Suche",
                  Oem("Werkstoff wählen (Esc: ganzer Katalog)"));
  if (!services_.pick(Oem("Werkstoff wählen"))) {
    table.CloseTable();
    return Outcome::Cancelled();
  }
  return ReadMatch(into);
}

}  // namespace vrk1
