#include "dbf/tools/tool_index.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "dbf/engine_files.h"
#include "dbf/expr_program.h"
#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/tools/tool_records.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_status.h"

namespace vrk1::dbf::tool {
namespace {

int Usage(EngineContext& engine, const std::string& command) {
  engine.errors.Report(code::kBadParameter, "[" + command + "]");
  return code::kBadParameter;
}

// The commands that only read the table open it shared and read-only.
std::optional<TableFile> OpenTable(EngineContext& engine, const std::string& name) {
  return TableFile::Open(engine, name, {false, true, TableLanguage::Oem});
}

// Collects output and writes it in large pieces.
class Output {
 public:
  ~Output() { Flush(); }
  void Line(const std::string& line) {
    out_ += line;
    out_ += '\n';
    if (out_.size() > (1 << 16)) Flush();
  }
  void Flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    out_.clear();
  }

 private:
  std::string out_;
};

bool PrintRecord(EngineContext& engine, TableFile& table, Output& out) {
  std::optional<std::string> line = FormatRecord(table, false);
  if (!line) return false;
  out.Line(*line);
  (void)engine;
  return true;
}

std::string FormatNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string ShowValue(const ExprValue& value) {
  switch (value.type) {
    case 'C':
      return Cp1252ToUtf8(value.text);
    case 'L':
      return value.logical ? ".T." : ".F.";
    case 'D':
      return expr::YmdOfDayNumber(value.number);
    default:
      return FormatNumber(value.number);
  }
}

}  // namespace

int IndexCommand(EngineContext& engine, const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage(engine, "index");
  std::string file = args[2];
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] != "UNIQUE" && args[i] != "DESCENDING") return Usage(engine, "index " + args[i]);
    file += " " + args[i];
  }
  // Shared, so that readers beside the build go on; the file lock keeps writers waiting
  // (within their lock retries) until the keys are all read. A table this user may only
  // read is opened for reading: the build writes the index alone, and whoever may not
  // write the table holds no lock against it either.
  const std::string tablePath =
      platform::FindIgnoringCase(engine.files, WithDefaultExtension(args[0], ".dbf"));
  const bool readOnly = platform::IsReadableFile(tablePath) && !platform::IsWritable(tablePath);
  std::optional<TableFile> table =
      TableFile::Open(engine, args[0], {false, readOnly, TableLanguage::Oem});
  if (!table) return engine.errors.LastError();
  if (!readOnly && !table->FLock()) {
    engine.errors.Report(code::kExclusiveRequired, "Index " + file + " [MakeIndex]");
    return code::kExclusiveRequired;
  }
  const TableFieldSource fields(*table);
  if (!NdxFile::Build(engine, {*table, fields}, file, OemToAnsi(args[1]))) {
    return engine.errors.LastError();
  }
  return table->Close() ? 0 : engine.errors.LastError();
}

int FindCommand(EngineContext& engine, const std::vector<std::string>& args) {
  if (args.size() != 3 && !(args.size() == 4 && args[3] == "--exact")) {
    return Usage(engine, "find");
  }
  std::optional<TableFile> table = OpenTable(engine, args[0]);
  if (!table) return engine.errors.LastError();
  const TableFieldSource fields(*table);
  std::optional<NdxFile> index = NdxFile::Open(engine, {*table, fields}, args[1]);
  if (!index) return engine.errors.LastError();
  size_t compared = 0;
  const std::string key = index->SearchKey(OemToAnsi(args[2]), args.size() == 4, &compared);
  if (!index->Seek(key, compared)) return engine.errors.LastError();
  if (!index->Matches(key, compared)) {
    // "Not found" must not come from a damaged tree: the whole walk checks its pages and
    // that it holds a key for every record.
    std::vector<uint32_t> order;
    return index->RecordNumbers(&order) ? 1 : engine.errors.LastError();
  }
  // An index made before a pack or before others wrote leads to another record: the record
  // read must carry the key it was found by.
  if (!index->RecordInTable(index->RecNo()) || !table->ReadRecord(index->RecNo()) ||
      !index->RecordHasKey(index->CurrentKey(), index->RecNo())) {
    return engine.errors.LastError();
  }
  Output out;
  return PrintRecord(engine, *table, out) ? 0 : engine.errors.LastError();
}

int ListCommand(EngineContext& engine, const std::vector<std::string>& args) {
  if (args.empty()) return Usage(engine, "list");
  std::string indexFile;
  std::string filter;
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage(engine, "list " + args[i]);
    if (args[i] == "--index") {
      indexFile = args[i + 1];
    } else if (args[i] == "--filter") {
      filter = args[i + 1];
    } else {
      return Usage(engine, "list " + args[i]);
    }
  }
  std::optional<TableFile> table = OpenTable(engine, args[0]);
  if (!table) return engine.errors.LastError();
  const TableFieldSource fields(*table);
  std::optional<Expression> program;
  if (!filter.empty()) {
    program = AssignExpr(engine, fields, OemToAnsi(filter));
    if (!program) return engine.errors.LastError();
    if (program->Type() != 'L') {
      engine.errors.Report(code::kBadParameter, "PARSER:Unvereinbare Typen in Ausdruck \"" +
                                                    filter + " [Set_Filter_To]");
      return code::kBadParameter;
    }
  }
  // The whole order first, each record checked against its key: a damaged or out-of-date
  // index is reported before a line is printed, never listed short or shifted.
  const bool indexed = !indexFile.empty();
  std::vector<uint32_t> order;
  if (indexed) {
    std::optional<NdxFile> index = NdxFile::Open(engine, {*table, fields}, indexFile);
    std::vector<std::string> keys;
    if (!index || !index->RecordNumbers(&order, &keys)) return engine.errors.LastError();
    for (size_t i = 0; i < order.size(); ++i) {
      if (!table->ReadRecord(order[i], ReadMode::Fresh) ||
          !index->RecordHasKey(keys[i], order[i])) {
        return engine.errors.LastError();
      }
    }
  }
  Evaluator evaluator(engine);
  Output out;
  for (uint32_t n = 1;; ++n) {
    uint32_t record = n;
    if (indexed) {
      if (n > order.size()) break;
      record = order[n - 1];
    } else if (n > table->RecordCount()) {
      break;
    }
    if (!table->ReadRecord(record, indexed ? ReadMode::Fresh : ReadMode::Sequential)) {
      return engine.errors.LastError();
    }
    bool visible = table->Buffer()[0] != '*';
    if (visible && program && !evaluator.Test(*program, fields, &visible)) {
      return engine.errors.LastError();
    }
    if (visible && !PrintRecord(engine, *table, out)) return engine.errors.LastError();
  }
  return 0;
}

int EvalCommand(EngineContext& engine, const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage(engine, "eval");
  std::optional<TableFile> table = OpenTable(engine, args[0]);
  if (!table) return engine.errors.LastError();
  const TableFieldSource fields(*table);
  std::optional<Expression> program = AssignExpr(engine, fields, OemToAnsi(args[1]));
  if (!program) return engine.errors.LastError();
  Evaluator evaluator(engine);
  ExprValue value;
  Output out;
  for (uint32_t n = 1; n <= table->RecordCount(); ++n) {
    if (!table->ReadRecord(n, ReadMode::Sequential)) return engine.errors.LastError();
    if (!evaluator.Evaluate(*program, fields, value)) return engine.errors.LastError();
    out.Line(std::to_string(n) + "\t" + ShowValue(value));
  }
  return 0;
}

}  // namespace vrk1::dbf::tool
