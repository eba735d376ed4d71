#include "material/material_database.h"

#include <array>
#include <cstdlib>

#include "dbf/table_file.h"
#include "material/material_layouts.h"
#include "material/material_tables.h"
#include "material/size_table.h"
#include "material/source_table.h"
#include "util/broken_promise.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/directory.h"
#include "util/platform/file_status.h"
#include "util/platform/file_writer.h"
#include "util/program_end.h"
#include "util/strings.h"

namespace vrk1 {

namespace {

struct KindInfo {
  const char* table;
  const char* index;
  int keyField;
};
constexpr std::array<KindInfo, 8> kKinds = {{{"vrk1typ", "vrk1typ", kGroupNoField},
                                             {"vrk1base", "vrk1base", kBaseGroupNoField},
                                             {"vrk1dyn", "vrk1dyn", kIdentCodeField},
                                             {"vrk1ch", "vrk1ch", kIdentCodeField},
                                             {"vrk1comp", "vrk1comp", kIdentCodeField},
                                             {"vrk1base", "vrk1bas1", kIdentCodeField},
                                             {kSourceTableName, kSourceTableName, kIdentCodeField},
                                             {kSizeTableName, kSizeTableName, kIdentCodeField}}};

const KindInfo& Kind(int kind) {
  return kKinds[static_cast<size_t>(std::clamp(kind, table_kind::kFirst, table_kind::kSizes) - 1)];
}

constexpr int kHelpBase = 9500;

// Folders are used with a trailing separator.
std::string AsFolder(std::string folder) {
  folder = Trim(folder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Creates the test file in the folder; false when the folder cannot be written.
bool FolderWritable(const std::string& folder) {
  const std::string path = folder + kWriteTestFile;
  platform::FileWriter file;
  if (file.Open(path, platform::FileWriter::Mode::Truncate) != 0) return false;
  file.Write(std::string(kWriteTestLine) + "\r\n");
  const bool written = file.Commit(platform::FileWriter::Sync::No) == 0;
  (void)platform::RemoveFile(path);
  return written;
}

}  // namespace

std::string MaterialTableName(int kind) {
  return Kind(kind).table;
}
std::string MaterialIndexName(int kind) {
  return Kind(kind).index;
}
int MaterialKeyField(int kind) {
  return Kind(kind).keyField;
}

MaterialDatabase::MaterialDatabase(dbf::TableBrowser& table, Settings& settings, Prompts& prompts,
                                   PromptState& flags, RemarksList& remarks)
    : table_(table), settings_(settings), prompts_(prompts), flags_(flags), remarks_(remarks) {}

std::string MaterialDatabase::FindTableFile(const std::string& fileName) {
  for (int attempt = 1;; ++attempt) {
    const std::string path = AsFolder(settings_.dbfFolder) + fileName;
    const std::string found = platform::FindIgnoringCase(path);
    if (platform::IsReadableFile(found)) return found;
    prompts_.ErrorMessage("Datei " + path + " nicht gefunden oder kein Zugriffsrecht !");
    if (attempt == 2) break;
    std::string folder = settings_.dbfFolder;
    if (!prompts_.AskText("Datenbankverzeichnis", kDbfFolderLength, folder)) break;
    settings_.dbfFolder = AsFolder(folder);
  }
  throw ProgramEnd{0};
}

Outcome MaterialDatabase::OpenWritable(const std::string& fileName) {
  const std::string source = FindTableFile(fileName);
  const bool folderWritable = FolderWritable(AsFolder(settings_.dbfFolder));
  workingCopy_ = !folderWritable || platform::IsReadOnly(source);
  sourcePath_ = source;
  tablePath_ = source;
  if (workingCopy_) {
    // Changes go to the copy and are replaced by the next open, which copies again.
    if (Outcome ready = RunFolderReady(); !ready) return ready;
    tablePath_ = AsFolder(settings_.runFolder) + fileName;
    int error = platform::CopyFile(source, tablePath_);
    if (error == 0) error = platform::AllowOwnerWrite(tablePath_);
    if (error != 0) {
      return prompts_.Fail("Datei " + source + " kann nicht nach " + tablePath_ +
                           " kopiert werden !");
    }
  }
  table_.OpenTable(tablePath_);
  return Outcome::Done();
}

Outcome MaterialDatabase::RunFolderReady() {
  if (!settings_.runFolder.empty()) return Outcome::Done();
  // Never the current folder instead: other programs started there would share the files.
  return prompts_.Fail(Oem("Ordner für temporäre Dateien nicht nutzbar: ") + settings_.tempFolder);
}

std::string MaterialDatabase::RunFolderFile(const std::string& name) const {
  return AsFolder(settings_.runFolder) + name;
}

std::optional<platform::FileIdentity> MaterialDatabase::TableState() const {
  // A working copy is made anew from its source at every open.
  return KeptIndexes::Identify(workingCopy_ ? sourcePath_ : tablePath_);
}

bool MaterialDatabase::BuildOwnIndex(int kind, const std::string& path) {
  // The state before the build: a change while it reads the table shows at the next use.
  const std::optional<platform::FileIdentity> state = TableState();
  // A build cut short leaves no index to trust for any state.
  builtFor_.erase(path);
  // The engine has reported why an index cannot be built.
  if (!table_.BuildIndex(table_.FieldName(MaterialKeyField(kind)), path)) return false;
  Remember(path, state);
  if (state && !workingCopy_) kept_.Note(tablePath_, MaterialIndexName(kind), path, *state);
  return true;
}

void MaterialDatabase::Remember(const std::string& index,
                                const std::optional<platform::FileIdentity>& state) {
  if (state) {
    builtFor_[index] = {tablePath_, *state};
  } else {
    builtFor_.erase(index);
  }
}

void MaterialDatabase::ForgetIndexesOfOpenTable() {
  std::erase_if(builtFor_, [this](const auto& entry) { return entry.second.table == tablePath_; });
}

Outcome MaterialDatabase::UseIndex(int kind, bool rebuild) {
  // The index files have fixed names; each program keeps its own in its run folder, built
  // from the tables it was given.
  if (Outcome ready = RunFolderReady(); !ready) return ready;
  const std::string name = MaterialIndexName(kind);
  const std::string path = RunFolderFile(name + ".ndx");
  kept_.SetFolder(settings_.keptIndexFolder);
  // An index answers only for the table state it was built for: the file (a pack puts a
  // new one in place) with the times of its last change. The record count alone let a
  // pack and an append by another program pass, and the index named other materials.
  const std::optional<platform::FileIdentity> state = TableState();
  const auto known = builtFor_.find(path);
  bool build = rebuild || !state;
  if (!build && known != builtFor_.end()) {
    build = known->second.table != tablePath_ || known->second.state != *state ||
            !table_.IndexExists(path);
  } else if (!build) {
    // Kept by an earlier run from the table in this state, and walked whole once before it
    // is trusted: a damaged tree would answer short (a pick list without most materials, a
    // material "not found").
    build =
        workingCopy_ || !kept_.Claim(tablePath_, name, path, *state) || !table_.IndexExists(path);
    if (!build && !table_.IndexComplete(path)) {
      indexRemarks_.push_back("Index " + name + " defekt: neu gebaut");
      build = true;
    }
    if (!build) {
      Remember(path, state);
      kept_.Note(tablePath_, name, path, *state);
    }
  }
  if (build && !BuildOwnIndex(kind, path)) return Outcome::Failed();
  return table_.OpenIndex(path) ? Outcome::Done() : Outcome::Failed();
}

Outcome MaterialDatabase::OpenMaterialTable(int kind, bool rebuildIndex) {
  if (Outcome opened = OpenWithoutIndex(kind); !opened) return opened;
  return UseIndex(kind, rebuildIndex);
}

Outcome MaterialDatabase::OpenWithoutIndex(int kind) {
  flags_.CurrentHelpNumber = kind * 10 + kHelpBase;
  CloseMaterialTable();
  if (Outcome opened = OpenWritable(MaterialTableName(kind) + ".dbf"); !opened) return opened;
  openKind_ = kind;
  // The fields are read and written by position: a table of another layout is refused
  // before a row of it is taken for a material's values.
  const std::vector<dbf::FieldSpec> layout = MaterialTableFields(kind);
  if (const auto difference = LayoutDifference(table_, layout, LayoutMatch::TypesAndIdentWidth);
      difference && !layout.empty()) {
    CloseMaterialTable();
    return prompts_.Fail(Oem("Tabelle ") + tablePath_ + ": " + *difference + " !");
  }
  return Outcome::Done();
}

void MaterialDatabase::CloseMaterialTable() {
  table_.CloseTable();
  openKind_ = 0;
}

void MaterialDatabase::GoToRow(int64_t n) {
  const uint32_t count = table_.RecCount();
  if (n > count) {
    remarks_.Add("DBF #" + IntToStr(n) + " not found.");
    n = count;
  }
  table_.Go(n);
}

bool MaterialDatabase::FindKey(std::string_view key) {
  try {
    return table_.Find(key);
  } catch (const dbf::ERodizError& error) {
    if (error.Code() != dbf::code::kStaleIndex) throw;
  }
  // The index answered with a row of another key: it was made for another state of the
  // table than the one its marks tell (a change within the times' step). Built anew from
  // the table as it is, it is asked again; a second such answer is the engine's error.
  const std::string path = RunFolderFile(MaterialIndexName(openKind_) + ".ndx");
  indexRemarks_.push_back("Index " + MaterialIndexName(openKind_) + " veraltet: neu gebaut");
  if (!table_.UseRecordOrder() || !BuildOwnIndex(openKind_, path)) return false;
  return table_.Find(key);
}

Outcome MaterialDatabase::ReadCurrentMaterial(CurrentMaterial& m) {
  WaitCursor wait(prompts_);
  if (Outcome opened = OpenMaterialTable(table_kind::kGroups, false); !opened) return opened;
  if (!FindKey(IntToStrRight(m.base.groupNo, 2))) {
    Outcome missing = prompts_.Fail("Werkstoffgruppe nicht gefunden !");
    remarks_.Add("Werkstoffgruppe fehlt");
    m.materialInvalid = true;
    CloseMaterialTable();
    return missing;
  }
  m.groupRecNo = table_.RecNo();
  ReadGroupRecord(table_, m);
  struct Dependent {
    int kind;
    bool& present;
    int64_t& recNo;
    void (*read)(dbf::TableBrowser&, CurrentMaterial&);
  };
  const std::array<Dependent, 3> dependents = {
      {{table_kind::kFatigue, m.hasFatigue, m.fatigueRecNo, ReadFatigueRecord},
       {table_kind::kChem, m.hasChem, m.chemRecNo, ReadChemRecord},
       {table_kind::kComp, m.hasComp, m.compRecNo, ReadCompRecord}}};
  for (const Dependent& dependent : dependents) {
    if (Outcome opened = OpenMaterialTable(dependent.kind, false); !opened) return opened;
    // The key fills the field, so that "A1" does not find the rows of "A10".
    const int width = table_.FieldLength(kIdentCodeField);
    dependent.present = FindKey(PadRight(OemToAnsi(m.base.identCode), width));
    if (dependent.present) {
      dependent.recNo = table_.RecNo();
    } else {
      table_.ClearRecord();
      dependent.recNo = 0;
    }
    dependent.read(table_, m);
  }
  CloseMaterialTable();
  m.readRemarks.insert(m.readRemarks.end(), indexRemarks_.begin(), indexRemarks_.end());
  indexRemarks_.clear();
  if (Outcome sources = ReadSources(m); !sources) return sources;
  return ReadSizeClasses(m);
}

bool MaterialDatabase::OptionalTableExists(int kind) const {
  const std::string path = AsFolder(settings_.dbfFolder) + MaterialTableName(kind) + ".dbf";
  return platform::IsReadableFile(platform::FindIgnoringCase(path));
}

bool MaterialDatabase::SourceTableExists() const {
  return OptionalTableExists(table_kind::kSources);
}

Outcome MaterialDatabase::OpenSourceTable() {
  if (Outcome opened = OpenMaterialTable(table_kind::kSources, false); !opened) return opened;
  // A table of another layout read sources wrongly: an IDENT narrower than the codes found
  // "VER" as the source of "VER-09", a memo field read as the word "Memo".
  if (const auto difference = LayoutDifference(table_, SourceTableFields(), LayoutMatch::Exact)) {
    CloseMaterialTable();
    return prompts_.Fail(Oem("Quellentabelle ") + tablePath_ + ": " + *difference + " !");
  }
  return Outcome::Done();
}

Outcome MaterialDatabase::ReadSources(CurrentMaterial& m) {
  m.sources = SourceRecord{};
  if (!SourceTableExists()) return Outcome::Done();
  if (Outcome opened = OpenSourceTable(); !opened) return opened;
  const int width = table_.FieldLength(kIdentCodeField);
  const std::string key = PadRight(OemToAnsi(m.base.identCode), width);
  // The index keeps a material's rows together, its first row is the one found.
  if (FindKey(key)) {
    for (; !table_.Eof() && Trim(table_.FieldText(kIdentCodeField)) == Trim(key); table_.Skip(1)) {
      ReadSourceRow(table_, m.sources);
    }
  }
  CloseMaterialTable();
  return Outcome::Done();
}

Outcome MaterialDatabase::CreateSourceTable() {
  const std::string path = AsFolder(settings_.dbfFolder) + kSourceTableName + ".dbf";
  if (dbf::TableFile::Create(table_.Engine().Engine(), path, SourceTableFields())) {
    return Outcome::Done();
  }
  return prompts_.Fail("Datei " + path + " kann nicht angelegt werden !");
}

Outcome MaterialDatabase::WriteSources(CurrentMaterial& m, std::string_view rowKey) {
  SourceRecord& sources = m.sources;
  bool any = false;
  for (int part = 0; part < kSourcedPartCount; ++part) {
    const auto i = static_cast<size_t>(part);
    any = any || sources.recNo[i] != 0 || !Trim(sources.text[i]).empty();
  }
  if (!any) return Outcome::Done();
  if (!SourceTableExists()) {
    if (Outcome created = CreateSourceTable(); !created) return created;
  }
  if (Outcome opened = OpenSourceTable(); !opened) return opened;
  const std::string oldKey = rowKey.empty() ? m.base.identCode : std::string(rowKey);
  Outcome written;
  for (int part = 0; part < kSourcedPartCount && written; ++part) {
    const auto i = static_cast<size_t>(part);
    const bool replace = sources.recNo[i] != 0;
    if (!replace && Trim(sources.text[i]).empty()) continue;
    if (replace) {
      GoToRow(sources.recNo[i]);
      written = RowHoldsKey(table_kind::kSources, oldKey);
      if (!written) break;
    }
    table_.ClearRecord();
    WriteSourceRow(table_, m.base.identCode, part, sources.text[i]);
    ForgetIndexesOfOpenTable();
    if (!(replace ? table_.ReplaceWithLock() : table_.AppendWithLock())) {
      written = ReportLockFailure();
    } else if (!replace) {
      sources.recNo[i] = table_.RecNo();
    }
  }
  CloseMaterialTable();
  return written;
}

std::string MaterialDatabase::KeyOf(int kind, const CurrentMaterial& m) const {
  switch (kind) {
    case table_kind::kGroups:
      return IntToStr(m.group.groupNo);
    case table_kind::kFatigue:
      return m.fatigue.identCode;
    case table_kind::kChem:
      return m.chem.identCode;
    case table_kind::kComp:
      return m.comp.identCode;
    default:
      return m.base.identCode;
  }
}

Outcome MaterialDatabase::RowHoldsKey(int kind, std::string_view key) {
  const std::string stored =
      table_.FieldText(kind == table_kind::kGroups ? kGroupNoField : kIdentCodeField);
  const bool same = kind == table_kind::kGroups
                        ? ParseInt(stored) == ParseInt(key)
                        : Trim(AnsiToOem(stored)) == Trim(key.substr(0, stored.size()));
  if (same) return Outcome::Done();
  return prompts_.Fail(Oem("Datensatz ") + IntToStr(table_.RecNo()) + " in " + tablePath_ +
                       Oem(" gehört nicht mehr zu \"") + Trim(key) +
                       Oem("\" (Tabelle inzwischen geändert) !  Bitte Werkstoff neu wählen !"));
}

Outcome MaterialDatabase::ReportLockFailure() {
  return prompts_.Fail(Oem("Datensatz in ") + tablePath_ +
                       Oem(" ist gesperrt (ein anderes Programm ändert ihn) !  "
                           "Bitte später noch einmal versuchen."));
}

Outcome MaterialDatabase::WriteMaterialTable(int kind, CurrentMaterial& m,
                                             std::string_view rowKey) {
  if (Outcome opened = OpenMaterialTable(kind, false); !opened) {
    remarks_.Add("Fatal  : Replace DBF");
    return opened;
  }
  bool* present = nullptr;
  int64_t* recNo = nullptr;
  void (*write)(dbf::TableBrowser&, const CurrentMaterial&) = nullptr;
  bool replace = true;
  switch (kind) {
    case table_kind::kGroups:
      recNo = &m.groupRecNo;
      write = WriteGroupRecord;
      break;
    case table_kind::kFatigue:
      present = &m.hasFatigue, recNo = &m.fatigueRecNo, write = WriteFatigueRecord;
      break;
    case table_kind::kChem:
      present = &m.hasChem, recNo = &m.chemRecNo, write = WriteChemRecord;
      break;
    case table_kind::kComp:
      present = &m.hasComp, recNo = &m.compRecNo, write = WriteCompRecord;
      break;
    default:
      recNo = &m.baseRecNo;
      write = WriteBaseRecord;
  }
  if (present != nullptr) replace = *present;
  if (replace) {
    GoToRow(*recNo);
    if (Outcome holds = RowHoldsKey(kind, rowKey.empty() ? KeyOf(kind, m) : std::string(rowKey));
        !holds) {
      CloseMaterialTable();
      return holds;
    }
  }
  table_.ClearRecord();
  write(table_, m);
  Outcome written = Outcome::Done();
  ForgetIndexesOfOpenTable();
  if (!(replace ? table_.ReplaceWithLock() : table_.AppendWithLock())) {
    written = ReportLockFailure();
  } else if (!replace) {
    // The row exists now; the next write replaces it instead of appending another.
    *present = true;
    *recNo = table_.RecNo();
  }
  CloseMaterialTable();
  return written;
}

Outcome MaterialDatabase::MarkDeleted(std::string_view expectedKey) {
  VRK1_EXPECTS(openKind_ != 0, "a row is marked deleted in an open material table");
  if (Outcome holds = RowHoldsKey(openKind_, expectedKey); !holds) return holds;
  ForgetIndexesOfOpenTable();
  if (table_.DeleteWithLock()) return Outcome::Done();
  return ReportLockFailure();
}

Outcome MaterialDatabase::RebuildIndexes(uint32_t* materials) {
  if (Outcome ready = RunFolderReady(); !ready) return ready;
  // Each table is opened here only for its file (a working copy is made now) and its key
  // field; the indexes are then built side by side.
  struct Kept {
    std::string name;
    std::string table;
    bool workingCopy;
    std::optional<platform::FileIdentity> state;
  };
  std::vector<dbf::IndexFileBuild> builds;
  std::vector<Kept> kept;
  for (int kind = table_kind::kFirst; kind <= table_kind::kSizes; ++kind) {
    if (kind > table_kind::kLast && !OptionalTableExists(kind)) continue;
    Outcome opened = OpenWithoutIndex(kind);
    if (opened) {
      const std::string name = MaterialIndexName(kind);
      // The ident index's scan counts the materials: the deletion marks lie beside the
      // codes, so a walk over the table of its own is saved.
      builds.push_back({tablePath_, table_.FieldName(MaterialKeyField(kind)),
                        RunFolderFile(name + ".ndx"),
                        kind == table_kind::kBaseByIdent ? materials : nullptr});
      kept.push_back({name, tablePath_, workingCopy_, TableState()});
    }
    CloseMaterialTable();
    if (!opened) return opened;
  }
  for (const dbf::IndexFileBuild& build : builds) builtFor_.erase(build.index);
  // The engine has reported why an index cannot be built.
  if (!table_.BuildIndexes(builds)) return Outcome::Failed();
  kept_.SetFolder(settings_.keptIndexFolder);
  for (size_t i = 0; i < builds.size(); ++i) {
    if (kept[i].state) {
      builtFor_[builds[i].index] = {kept[i].table, *kept[i].state};
    } else {
      builtFor_.erase(builds[i].index);
    }
    if (kept[i].state && !kept[i].workingCopy) {
      kept_.Note(builds[i].table, kept[i].name, builds[i].index, *kept[i].state);
    }
  }
  return Outcome::Done();
}

Outcome MaterialDatabase::SelectMaterial(std::string_view identCode, CurrentMaterial& m) {
  if (Outcome opened = OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
    return opened;
  }
  const int width = table_.FieldLength(kIdentCodeField);
  bool found = !Trim(identCode).empty() && FindKey(PadRight(OemToAnsi(Trim(identCode)), width));
  // A deleted material keeps its row until the table is packed, but its code names no
  // material any more; a material made later under the same code follows it in the index.
  while (found && table_.Deleted()) {
    table_.Skip(1);
    found = !table_.Eof() && Trim(AnsiToOem(table_.FieldText(kIdentCodeField))) == Trim(identCode);
  }
  if (!found) {
    CloseMaterialTable();
    return Outcome::Failed({}, kNoSuchMaterial);
  }
  ClearRemarks(m, remarks_);
  m.baseRecNo = table_.RecNo();
  ReadBaseRecord(table_, m);
  CloseMaterialTable();
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = m.base.identCode;
  Outcome read = ReadCurrentMaterial(m);
  // A dependent row that was not found is written under the base's ident code later.
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = m.base.identCode;
  if (!read) return read;
  DeriveMaterialValues(m, remarks_);
  return Outcome::Done();
}

}  // namespace vrk1
