#include "dbf/ndx_scan.h"

#include <algorithm>
#include <new>
#include <vector>

#include "util/code_pages.h"
#include "util/platform/vector_registers.h"

namespace vrk1::dbf {
namespace {

// Records per block read: about 1 MB.
constexpr size_t kBlockBytes = 1 << 20;

// The fields of the record at a pointer into a block read straight from the file, each
// converted as a record read converts it when the expression asks for it. skipped: the
// bytes of each record left out of the block before the stretch read (a block of one
// field's bytes serves that field alone, and no deletion flag).
class BlockFieldSource final : public FieldSource {
 public:
  BlockFieldSource(const TableFile& table, bool oem, size_t skipped)
      : fields_(&table.Fields()), oem_(oem), skipped_(skipped), converted_(table.Fields().size()) {}

  void SetRecord(const char* record, uint32_t recNo) {
    record_ = record;
    recNo_ = recNo;
  }
  std::optional<FieldRef> FindField(std::string_view, std::string_view) const override {
    return std::nullopt;  // the program is compiled already
  }
  std::string_view FieldText(const FieldRef& ref) const override {
    const FieldDef& def = (*fields_)[static_cast<size_t>(ref.field)];
    const std::string_view raw(record_ + (def.offset - skipped_), static_cast<size_t>(def.length));
    if (!oem_) return raw;
    std::string& text = converted_[static_cast<size_t>(ref.field)];
    text.resize(raw.size());
    std::transform(raw.begin(), raw.end(), text.begin(), [](char c) {
      return static_cast<char>(OemToAnsiByte(static_cast<unsigned char>(c)));
    });
    return text;
  }
  uint32_t RecNo() const override { return recNo_; }
  bool Deleted() const override { return record_[0] == '*'; }

 private:
  const std::vector<FieldDef>* fields_;
  bool oem_;
  size_t skipped_;
  mutable std::vector<std::string> converted_;  // per field, reused between records
  const char* record_ = nullptr;
  uint32_t recNo_ = 0;
};

// The FieldSource's number of the table's own area, when the key reads only its fields.
// (Field refs of the program keep that number; the block source serves them by field.)
std::optional<int> OwnArea(const IndexTable& table, const IndexKey& key) {
  const Expression* program = key.Program();
  if (program == nullptr || table.table.Fields().empty()) return std::nullopt;
  const std::optional<FieldRef> first = table.fields.FindField("", table.table.Fields()[0].name);
  if (!first) return std::nullopt;
  for (const FieldRef& ref : program->Fields()) {
    if (ref.area != first->area) return std::nullopt;
  }
  return first->area;
}

bool ScanRecords(EngineContext& engine, const IndexTable& table, IndexKey& key,
                 const KeySink& sink) {
  Evaluator evaluator(engine);
  std::string stored;
  uint32_t undeleted = 0;
  for (uint32_t n = 1; n <= table.table.RecordCount(); ++n) {
    if (!table.table.ReadRecord(n, ReadMode::Sequential)) return false;
    if (table.table.Buffer()[0] != '*') ++undeleted;
    if (!key.Make(evaluator, table.fields, &stored) || !sink(stored, n)) return false;
  }
  if (table.undeleted != nullptr) *table.undeleted = undeleted;
  return true;
}

}  // namespace

bool ScanKeys(EngineContext& engine, const IndexTable& table, IndexKey& key, const KeySink& sink) {
  platform::CleanVectorRegisters();
  const std::optional<int> area = OwnArea(table, key);
  if (!area) return ScanRecords(engine, table, key, sink);
  const TableFile& file = table.table;
  std::unique_ptr<platform::File> raw;
  if (int error = engine.files.Open(file.FileName(), platform::File::Mode::ReadOnly, &raw);
      error != 0) {
    engine.errors.Report(DosCodeFromErrno(error, false),
                         "Datei:  " + file.FileName() + "  [GetDbfRecord]");
    return false;
  }
  const size_t length = file.RecordLength();
  const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(kBlockBytes / length, 1));
  // Of a key that is one field, only the field is read from each record (from the file's
  // mapping, without the rest of the record). A character field is the key's bytes as
  // they stand: the conversion to ANSI for the evaluator and back changes nothing.
  const std::optional<FieldRef> only = key.Program()->OnlyField();
  const FieldDef* onlyField = nullptr;
  if (only) {
    onlyField = &file.Fields()[static_cast<size_t>(only->field)];
    raw->MapForReading();
  }
  const FieldDef* plainField =
      onlyField != nullptr && onlyField->type == 'C' && !key.Options().soundex ? onlyField
                                                                               : nullptr;
  // A key that is one field of numbers is that field's number, as the program reads it.
  const bool numberField = only && only->type != 'C' && key.Numeric();
  // A count of the records not deleted reads the deletion marks too, from the start of
  // each record: the same cache line as the first fields.
  const bool counting = table.undeleted != nullptr;
  const platform::File::Stretch record{0, length};
  platform::File::Stretch read = record;
  if (onlyField) {
    const auto offset = static_cast<size_t>(onlyField->offset);
    const auto fieldLength = static_cast<size_t>(onlyField->length);
    read = counting ? platform::File::Stretch{0, offset + fieldLength}
                    : platform::File::Stretch{offset, fieldLength};
  }
  std::vector<char> block;
  try {
    block.resize(perBlock * read.length);
  } catch (const std::bad_alloc&) {
    engine.errors.Report(code::kNoMemory, " um RW-Puffer zu alloziieren [MakeIndex]");
    return false;
  }
  BlockFieldSource fields(file, table.language == TableLanguage::Oem, read.offset);
  Evaluator evaluator(engine);
  std::string stored;
  const uint32_t count = file.RecordCount();
  uint32_t undeleted = 0;
  for (uint32_t first = 1; first <= count; first += perBlock) {
    const uint32_t records = std::min(perBlock, count - first + 1);
    // The progress shown between blocks runs the window toolkit.
    platform::CleanVectorRegisters();
    const uint64_t offset = file.HeaderLength() + uint64_t{first - 1} * length;
    size_t got = 0;
    const int error = raw->ReadField(offset, record, read, records, block.data(), &got);
    if (error != 0 || got != records) {
      engine.errors.Report(error != 0 ? DosCodeFromErrno(error, false) : code::kUnexpectedEof,
                           "Datei:  " + file.FileName() + "  [GetDbfRecord]");
      return false;
    }
    for (uint32_t i = 0; i < records; ++i) {
      const char* at = block.data() + i * read.length;
      if (counting && at[0] != '*') ++undeleted;
      if (plainField) {
        stored.assign(at + (static_cast<size_t>(plainField->offset) - read.offset),
                      static_cast<size_t>(plainField->length));
        key.Shape(&stored);
      } else if (numberField) {
        fields.SetRecord(at, first + i);
        stored = key.StoreNumber(FieldNumber(*only, fields.FieldText(*only)));
      } else {
        fields.SetRecord(at, first + i);
        if (!key.Make(evaluator, fields, &stored)) return false;
      }
      if (!sink(stored, first + i)) return false;
    }
  }
  if (counting) *table.undeleted = undeleted;
  return true;
}

}  // namespace vrk1::dbf
