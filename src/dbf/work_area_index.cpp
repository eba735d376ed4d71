#include "dbf/work_area_index.h"

#include <algorithm>

#include "dbf/engine_files.h"
#include "dbf/table_field_source.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"

namespace vrk1::dbf {
namespace {

bool Fail(WorkAreas& areas, int code, const std::string& detail) {
  areas.Engine().errors.Report(code, detail);
  return false;
}

// The current area when it holds a table; else error 215 with the detail made (only then).
template <typename MakeDetail>
WorkArea* NeedOpen(WorkAreas& areas, MakeDetail detail) {
  areas.Engine().errors.Clear();
  WorkArea& area = areas.CurrentArea();
  if (area.IsOpen()) return &area;
  Fail(areas, code::kNoTableOpen, detail());
  return nullptr;
}

// Error 215 naming the command's tag.
WorkArea* Need(WorkAreas& areas, const char* tag) {
  return NeedOpen(areas, [&] {
    return Oem("Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [") + std::string(tag) +
           "]  WorkArea = " + std::to_string(areas.Current());
  });
}

// Error 215 naming the index file to open beside the table.
WorkArea* NeedForIndex(WorkAreas& areas, std::string_view file) {
  return NeedOpen(areas, [&] {
    return Oem("Öffnungsversuch von ") + std::string(file) +
           Oem(" Index-Datei ohne geöffnete DBF-Datei.");
  });
}

NdxAreaIndex* AsNdx(AreaIndex* index) {
  return dynamic_cast<NdxAreaIndex*>(index);
}

// The path an index argument names (option words removed, ".ndx" added).
std::string IndexPath(WorkAreas& areas, std::string_view argument) {
  IndexOptions ignored;
  return platform::FindIgnoringCase(
      areas.Engine().files, WithDefaultExtension(SplitIndexWords(argument, &ignored), ".ndx"));
}

// The area (number) that has the index file open, 0 when none.
int AreaWithIndex(WorkAreas& areas, const std::string& path) {
  for (int n = 1; n <= WorkAreas::kAreaCount; ++n) {
    WorkArea& area = areas.Area(n);
    if (!area.IsOpen()) continue;
    for (auto& index : area.Indexes()) {
      if (NdxAreaIndex* ndx = AsNdx(index.get());
          ndx != nullptr && ndx->File().FileName() == path) {
        return n;
      }
    }
  }
  return 0;
}

// Runs a build with the table file-locked when it is shared and not locked yet.
bool WithFileLock(WorkAreas& areas, WorkArea& area, const std::string& file,
                  const std::function<bool()>& build) {
  TableFile& table = area.Table();
  const bool lock = table.LocksActive() && table.Locks() != LockState::File;
  if (lock && !table.FLock()) {
    return Fail(areas, code::kExclusiveRequired, "Index " + file + " [MakeIndex]");
  }
  const bool built = build();
  if (lock && !table.Unlock()) return false;
  return built;
}

bool OpenInto(WorkAreas& areas, WorkArea& area, std::string_view file, KeyMaker maker, int position,
              const char* tag) {
  const std::string path = IndexPath(areas, file);
  if (position < 1 || position > kMaxAreaIndexes) {
    return Fail(areas, code::kBadParameter,
                Oem("Parameter Index-Ordnung außerhalb des zulässigen Bereichs [SetIndexTo(<>,") +
                    std::to_string(position) + ")]");
  }
  if (const int holder = AreaWithIndex(areas, path); holder == area.Number()) {
    return Fail(areas, code::kAlreadyInUse, Oem("Index-Datei bereits geöffnet:") + path);
  } else if (holder != 0) {
    return Fail(
        areas, code::kAlreadyInUse,
        Oem("Versuch gleichnamigen Index zu setzen für") + path + ". [OpenIndex/" + tag + "]");
  }
  auto fields = std::make_unique<AreaFieldSource>(areas, area.Number());
  std::optional<NdxFile> opened = NdxFile::Open(
      areas.Engine(), {area.Table(), *fields, area.Table().Language()}, file, std::move(maker));
  if (!opened) return false;
  auto index = std::make_unique<NdxAreaIndex>(std::move(*opened), std::move(fields));
  auto& list = area.Indexes();
  if (static_cast<size_t>(position) <= list.size()) {
    if (area.ControllingIndex() == list[static_cast<size_t>(position - 1)].get()) {
      area.SetControllingIndex(index.get());
    }
    list[static_cast<size_t>(position - 1)] = std::move(index);
  } else {
    list.push_back(std::move(index));
  }
  if (area.ControllingIndex() == nullptr) area.SetControllingIndex(list.front().get());
  return true;
}

bool Build(WorkAreas& areas, std::string_view expression, std::string_view file,
           const KeyMaker& maker, bool uniqueSetting, bool open) {
  areas.Engine().errors.Clear();
  const std::string path = IndexPath(areas, file);
  WorkArea* area = &areas.CurrentArea();
  if (!area->IsOpen()) {
    return Fail(areas, code::kNoTableOpen,
                Oem("Datenbank nicht geöffnet beim Indizieren von ") + path);
  }
  if (AreaWithIndex(areas, path) != 0) {
    return Fail(areas, code::kAlreadyInUse, path + " [MakeIndex]");
  }
  if (static_cast<int>(area->Indexes().size()) >= kMaxAreaIndexes) {
    return Fail(areas, code::kBadParameter,
                Oem("Parameter Index-Ordnung außerhalb des zulässigen Bereichs [SetIndexTo(<>,") +
                    std::to_string(kMaxAreaIndexes + 1) + ")]");
  }
  AreaFieldSource fields(areas, area->Number());
  const bool built = WithFileLock(areas, *area, path, [&] {
    return NdxFile::Build(areas.Engine(), {area->Table(), fields, area->Table().Language()}, file,
                          expression, maker, uniqueSetting);
  });
  if (!built || !open) return built;
  if (!OpenInto(areas, *area, file, maker, static_cast<int>(area->Indexes().size()) + 1,
                "Set_Index_To")) {
    return false;
  }
  area->SetControllingIndex(area->Indexes().back().get());
  return areas.GoTop();
}

bool FindIn(WorkAreas& areas, std::string_view text, bool exact) {
  WorkArea* area = Need(areas, "Find");
  if (area == nullptr) return false;
  NdxAreaIndex* index = AsNdx(area->ControllingIndex());
  if (index == nullptr) {
    return Fail(areas, code::kInternal,
                Oem("Find() mit Index-Ordnung 0 (natürliche Ordnung) nicht erlaubt [Find]"));
  }
  if (text.empty()) return false;
  NdxFile& file = index->File();
  size_t compared = 0;
  const std::string key = file.SearchKey(text.substr(0, ndx::kMaxKeyLength), exact, &compared);
  if (!file.Seek(key, compared)) return false;
  if (!file.Eof()) {
    if (!file.RecordInTable(file.RecNo()) || !areas.Go(file.RecNo())) return false;
    while (!area->Visible() && !areas.Eof()) {
      if (!areas.Skip(1)) return false;
    }
    // The record found must carry the key it was found by: an index made for another state
    // of the table would answer with another record.
    if (!areas.Eof() && file.Matches(key, compared)) {
      return file.RecordHasKey(file.CurrentKey(), file.RecNo());
    }
  }
  // Not found: end of file.
  if (!areas.GoBottom()) return false;
  if (!areas.Eof()) (void)areas.Skip(1);
  return false;
}

}  // namespace

std::optional<FieldRef> AreaFieldSource::FindField(std::string_view alias,
                                                   std::string_view name) const {
  int number = area_;
  if (!alias.empty()) {
    number = 0;
    for (int n = 1; n <= WorkAreas::kAreaCount && number == 0; ++n) {
      WorkArea& area = areas_->Area(n);
      if (area.IsOpen() && SameAlias(alias, area.Alias())) number = n;
    }
    if (number == 0) return std::nullopt;
  }
  const TableFile& table = areas_->Area(number).Table();
  const int field = table.FieldNo(name);
  if (field == 0) return std::nullopt;
  const FieldDef& def = table.Fields()[static_cast<size_t>(field - 1)];
  return FieldRef{number, field - 1, def.type, def.length};
}

std::string_view AreaFieldSource::FieldText(const FieldRef& field) const {
  WorkArea& area = areas_->Area(field.area);
  if (!area.IsOpen()) return {};
  return area.Table().FieldText(static_cast<size_t>(field.field));
}

uint32_t AreaFieldSource::RecNo() const {
  return areas_->Area(area_).Table().RecNo();
}

bool AreaFieldSource::Deleted() const {
  return areas_->Area(area_).Table().Buffer()[0] == '*';
}

NdxAreaIndex::~NdxAreaIndex() {
  if (recordCount_ != 0 && recordCount_ != file_.Header().recordCount) {
    file_.WriteHeaderQuietly(recordCount_);
  }
}

bool NdxAreaIndex::PositionOn(WorkArea& area, uint32_t record) {
  if (!file_.Eof() && !file_.Bof() && file_.RecNo() == record) return true;
  TableFile& table = area.Table();
  if (table.RecNo() != record && !table.ReadRecord(record)) return false;
  std::string key;
  return file_.KeyOf(&key) && file_.SeekEntry(key, record);
}

uint32_t NdxAreaIndex::First(WorkArea&) {
  return file_.First() && !file_.Eof() ? file_.RecNo() : 0;
}

uint32_t NdxAreaIndex::Last(WorkArea&) {
  return file_.Last() && !file_.Bof() ? file_.RecNo() : 0;
}

uint32_t NdxAreaIndex::Next(WorkArea& area, uint32_t record) {
  if (!PositionOn(area, record) || file_.Eof()) return 0;
  return file_.Next() && !file_.Eof() ? file_.RecNo() : 0;
}

uint32_t NdxAreaIndex::Prior(WorkArea& area, uint32_t record) {
  if (!PositionOn(area, record) || file_.Eof()) return 0;
  return file_.Prev() && !file_.Bof() ? file_.RecNo() : 0;
}

bool NdxAreaIndex::RecordsInOrder(WorkArea&, std::vector<uint32_t>* records) {
  return file_.RecordNumbers(records);
}

bool NdxAreaIndex::RemoveKey(WorkArea&, uint32_t record) {
  std::string key;
  return file_.KeyOf(&key) && file_.Remove(key, record, "[SoftSyncIndex]");
}

bool NdxAreaIndex::InsertKey(WorkArea& area, uint32_t record) {
  std::string key;
  recordCount_ = area.Table().RecordCount();
  return file_.KeyOf(&key) && file_.Insert(key, record);
}

bool NdxAreaIndex::Rebuild(WorkArea& area) {
  TableFile& table = area.Table();
  const bool lock = table.LocksActive() && table.Locks() != LockState::File;
  if (lock && !table.FLock()) {
    table.Engine().errors.Report(code::kExclusiveRequired,
                                 "Index " + file_.FileName() + " [Reindex]");
    return false;
  }
  const bool built = file_.Reindex({table, *fields_, table.Language()});
  recordCount_ = 0;
  if (lock && !table.Unlock()) return false;
  return built;
}

bool IndexOn(WorkAreas& areas, std::string_view expression, std::string_view file,
             bool uniqueSetting) {
  return Build(areas, expression, file, {}, uniqueSetting, true);
}

bool MakeIndex(WorkAreas& areas, std::string_view expression, std::string_view file,
               bool uniqueSetting) {
  return Build(areas, expression, file, {}, uniqueSetting, false);
}

bool IndexOnCB(WorkAreas& areas, std::string_view file, KeyMaker maker) {
  return Build(areas, "", file, maker, false, true);
}

bool SetIndexTo(WorkAreas& areas, std::string_view file) {
  WorkArea* area = NeedForIndex(areas, file);
  if (area == nullptr) return false;
  return OpenInto(areas, *area, file, {}, static_cast<int>(area->Indexes().size()) + 1,
                  "Set_Index_To");
}

bool SetIndexToCB(WorkAreas& areas, std::string_view file, int n, KeyMaker maker) {
  WorkArea* area = NeedForIndex(areas, file);
  if (area == nullptr) return false;
  return OpenInto(areas, *area, file, std::move(maker), n, "SetIndexTo");
}

bool SetIndexToLFN(WorkAreas& areas, std::string_view file, int n) {
  return SetIndexToCB(areas, file, n, {});
}

bool CloseIndexes(WorkAreas& areas) {
  WorkArea* area = Need(areas, "Set_Index_To");
  if (area == nullptr) return false;
  area->SetControllingIndex(nullptr);
  area->Indexes().clear();
  return true;
}

bool SetOrderTo(WorkAreas& areas, int n) {
  WorkArea* area = Need(areas, "Set_Order_To");
  if (area == nullptr) return false;
  if (n < 0 || n > static_cast<int>(area->Indexes().size())) {
    return Fail(areas, code::kBadParameter,
                Oem("Parameter Index-Ordnung außerhalb des zulässigen Bereichs [Set_Order_To(") +
                    std::to_string(n) + ")]");
  }
  area->SetControllingIndex(n == 0 ? nullptr : area->Indexes()[static_cast<size_t>(n - 1)].get());
  return true;
}

bool Find(WorkAreas& areas, std::string_view key) {
  return FindIn(areas, key, false);
}

bool FindExact(WorkAreas& areas, std::string_view key) {
  return FindIn(areas, key, true);
}

bool Reindex(WorkAreas& areas) {
  WorkArea* area = Need(areas, "Reindex");
  if (area == nullptr) return false;
  for (auto& index : area->Indexes()) {
    if (!index->Rebuild(*area)) return false;
  }
  return areas.GoTop();
}

std::string IndexInfo(WorkAreas& areas, int n) {
  WorkArea* area = Need(areas, "IndexInfo");
  if (area == nullptr) return {};
  if (n < 1 || n > static_cast<int>(area->Indexes().size())) {
    Fail(areas, code::kBadParameter, "[IndexInfo(" + std::to_string(n) + ")]");
    return {};
  }
  NdxAreaIndex* index = AsNdx(area->Indexes()[static_cast<size_t>(n - 1)].get());
  return index != nullptr ? index->File().Info() : std::string();
}

std::optional<RecordFilter> CompileFilter(WorkAreas& areas, int area, std::string_view expression) {
  struct Program {
    Program(WorkAreas& areas, int area) : fields(areas, area), evaluator(areas.Engine()) {}
    AreaFieldSource fields;
    Evaluator evaluator;
    std::optional<Expression> expression;
  };
  auto program = std::make_shared<Program>(areas, area);
  program->expression = AssignExpr(areas.Engine(), program->fields, expression);
  if (!program->expression) return std::nullopt;
  if (program->expression->Type() != 'L') {
    Fail(areas, code::kBadParameter,
         "Fehler in dBASE-Ausdruck : " + std::string(expression) + " [Set_Filter_To]");
    return std::nullopt;
  }
  return RecordFilter([program](const WorkArea&) {
    bool visible = false;
    return program->evaluator.Test(*program->expression, program->fields, &visible) && visible;
  });
}

bool SetFilterTo(WorkAreas& areas, std::string_view expression) {
  WorkArea* area = Need(areas, "Set_Filter_To");
  if (area == nullptr) return false;
  if (expression.find_first_not_of(' ') == std::string_view::npos) return areas.SetFilter({});
  std::optional<RecordFilter> filter = CompileFilter(areas, area->Number(), expression);
  return filter && areas.SetFilter(std::move(*filter));
}

}  // namespace vrk1::dbf
