// vrk1dbf: maintains dBASE tables from scripts, without windows.
//
//   vrk1dbf info FILE
//   vrk1dbf dump [--deleted] FILE
//   vrk1dbf create [--force] [--version HEX] [--block-size N] FILE NAME,TYPE,LEN,DEC ...
//   vrk1dbf append FILE          (records from standard input)
//   vrk1dbf delete FILE RECNO
//   vrk1dbf pack FILE
//   vrk1dbf index FILE EXPR NDXFILE [UNIQUE] [DESCENDING]
//   vrk1dbf find FILE NDXFILE KEY [--exact]
//   vrk1dbf list FILE [--index NDXFILE] [--filter EXPR]
//   vrk1dbf eval FILE EXPR
//
// Records are tab-separated UTF-8 lines (see tool_records.h); dump writes what append
// reads. Arguments arrive as OEM text (the platform converts them like every file name),
// which expressions and keys take in the engine's memory set. Exit status: 0 done, 1 find found
// nothing, 2 an error, printed as one line "vrk1dbf: " + the engine's number, text and detail.
// Engine errors are raised (the engine's raise switch is on) and caught in main, so output written
// before an error stays written.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "dbf/tools/tool_index.h"
#include "dbf/tools/tool_records.h"
#include "util/code_pages.h"
#include "util/platform/environment.h"
#include "util/platform/file_status.h"

namespace vrk1::dbf::tool {
namespace {

constexpr char kUsage[] =
    "usage: vrk1dbf info FILE\n"
    "       vrk1dbf dump [--deleted] FILE\n"
    "       vrk1dbf create [--force] [--version 83|8B|8C|F5] [--block-size N] FILE "
    "NAME,TYPE,LEN,DEC ...\n"
    "                (--force: replace an existing FILE)\n"
    "       vrk1dbf append FILE   (tab-separated UTF-8 records from standard input;\n"
    "                              every line is checked first: all are added or none)\n"
    "       vrk1dbf delete FILE RECNO\n"
    "       vrk1dbf pack FILE\n"
    "       vrk1dbf index FILE EXPR NDXFILE [UNIQUE] [DESCENDING]\n"
    "       vrk1dbf find FILE NDXFILE KEY [--exact]   (exit status 1: not found)\n"
    "       vrk1dbf list FILE [--index NDXFILE] [--filter EXPR]\n"
    "       vrk1dbf eval FILE EXPR   (record number and value per record)\n"
    "       vrk1dbf --help | -h\n"
    "exit status: 0 done, 1 find found nothing, 2 error (one line \"vrk1dbf: ...\")\n";

// Locks of the tool wait for other programs: 3,000 attempts 10 ms apart.
constexpr int kLockAttempts = 3000;
constexpr int kLockDelayMs = 10;

class Tool {
 public:
  Tool() : engine_(errors_) {
    errors_.SetRaise(true);
    engine_.settings.UseLocaleOfEnvironment();
    engine_.settings.lockAttempts = kLockAttempts;
    engine_.settings.lockRetryDelayMs = kLockDelayMs;
  }

  int Run(std::vector<std::string> args);

 private:
  int Usage(const std::string& problem) {
    errors_.Report(code::kBadParameter, problem + " (vrk1dbf --help)");
    return code::kBadParameter;
  }
  std::optional<TableFile> OpenTable(const std::string& name, bool exclusive, bool readOnly) {
    return TableFile::Open(engine_, name, {exclusive, readOnly, TableLanguage::Oem});
  }
  int Info(const std::string& name);
  int Dump(const std::string& name, bool withDeleted);
  int Create(std::vector<std::string> args);
  int Append(const std::string& name);
  int Delete(const std::string& name, const std::string& recordText);
  int Pack(const std::string& name);
  // A full disk must not pass for a complete listing.
  int OutputFailed() {
    errors_.Report(code::kWriteError, "Standardausgabe [dump]");
    return code::kWriteError;
  }
  int Finish(TableFile& table) { return table.Close() ? 0 : errors_.LastError(); }

  ErrorReporter errors_;
  EngineContext engine_;
};

int Tool::Run(std::vector<std::string> args) {
  if (args.empty()) return Usage("[vrk1dbf]");
  const std::string command = args[0];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  args.erase(args.begin());
  if (command == "dump") {
    const bool withDeleted = !args.empty() && args[0] == "--deleted";
    if (withDeleted) args.erase(args.begin());
    if (args.size() != 1) return Usage("[dump]");
    return Dump(args[0], withDeleted);
  }
  if (command == "create") return Create(std::move(args));
  if (command == "index") return IndexCommand(engine_, args);
  if (command == "find") return FindCommand(engine_, args);
  if (command == "list") return ListCommand(engine_, args);
  if (command == "eval") return EvalCommand(engine_, args);
  if (command == "delete") {
    if (args.size() != 2) return Usage("[delete]");
    return Delete(args[0], args[1]);
  }
  if (args.size() != 1) return Usage("[" + command + "]");
  if (command == "info") return Info(args[0]);
  if (command == "append") return Append(args[0]);
  if (command == "pack") return Pack(args[0]);
  return Usage("[" + command + "]");
}

int Tool::Info(const std::string& name) {
  std::optional<TableFile> table = OpenTable(name, false, true);
  if (!table) return errors_.LastError();
  char version[8];
  std::snprintf(version, sizeof version, "0x%02X", table->Version());
  std::printf(
      "file\t%s\nversion\t%s\nupdated\t%s\nrecords\t%u\nheader length\t%u\n"
      "record length\t%u\nfields\t%zu\n",
      Cp850ToUtf8(table->FileName()).c_str(), version, table->LastUpdate().c_str(),
      table->RecordCount(), table->HeaderLength(), table->RecordLength(), table->Fields().size());
  for (const FieldDef& field : table->Fields()) {
    std::printf("%s\t%c\t%d\t%d\n", Cp850ToUtf8(field.name).c_str(), field.type, field.length,
                field.decimals);
  }
  return Finish(*table);
}

int Tool::Dump(const std::string& name, bool withDeleted) {
  std::optional<TableFile> table = OpenTable(name, false, true);
  if (!table) return errors_.LastError();
  // Lines gather in a large block: each write hands over about a megabyte at once.
  constexpr size_t kBlock = size_t{1} << 20;
  std::string out;
  out.reserve(kBlock + (size_t{1} << 16));
  bool outputFailed = false;
  const auto write = [&](std::string& pending) {
    outputFailed = std::fwrite(pending.data(), 1, pending.size(), stdout) != pending.size();
    pending.clear();
    return !outputFailed;
  };
  for (uint32_t n = 1; n <= table->RecordCount(); ++n) {
    if (!table->ReadRecord(n, ReadMode::Sequential)) return errors_.LastError();
    if (!withDeleted && table->Buffer()[0] == '*') continue;
    if (!AppendRecordLine(*table, withDeleted, out, write)) {
      return outputFailed ? OutputFailed() : errors_.LastError();
    }
    if (out.size() >= kBlock && !write(out)) return OutputFailed();
  }
  if (!write(out) || std::fflush(stdout) != 0) return OutputFailed();
  return Finish(*table);
}

int Tool::Create(std::vector<std::string> args) {
  bool force = false;
  if (!args.empty() && args[0] == "--force") {
    force = true;
    args.erase(args.begin());
  }
  while (args.size() >= 2 && (args[0] == "--version" || args[0] == "--block-size")) {
    int value = 0;
    try {
      value = std::stoi(args[1], nullptr, args[0] == "--version" ? 16 : 10);
    } catch (const std::exception&) {
      return Usage("[create " + args[0] + "]");
    }
    if (args[0] == "--version") {
      engine_.settings.tableVersion = static_cast<uint8_t>(value);
    } else {
      engine_.settings.memoBlockSize = value;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) return Usage("[create]");
  std::vector<FieldSpec> fieldSpecs;
  for (size_t i = 1; i < args.size(); ++i) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = args[i].find(',', start)) != std::string::npos; start = comma + 1) {
      parts.push_back(args[i].substr(start, comma - start));
    }
    parts.push_back(args[i].substr(start));
    if (parts.size() < 2 || parts.size() > 4 || parts[1].size() != 1) {
      return Usage(Oem("Felddefinition ungültig [CreateDBF]"));
    }
    FieldSpec fieldSpec{parts[0], parts[1][0], 0, 0};
    try {
      if (parts.size() > 2 && !parts[2].empty()) fieldSpec.length = std::stoi(parts[2]);
      if (parts.size() > 3 && !parts[3].empty()) fieldSpec.decimals = std::stoi(parts[3]);
    } catch (const std::exception&) {
      return Usage(Oem("Felddefinition ungültig [CreateDBF]"));
    }
    fieldSpecs.push_back(fieldSpec);
  }
  if (!force && platform::NameTaken(args[0])) {
    // Another program may hold it open; replacing it is only ever done on request.
    errors_.Report(code::kBadParameter, Oem("Datei existiert bereits (--force ersetzt sie): ") +
                                            args[0] + " [CreateDBF]");
    return code::kBadParameter;
  }
  return TableFile::Create(engine_, args[0], fieldSpecs) ? 0 : errors_.LastError();
}

// Every line is checked before the first is written, so an input with a bad line adds
// nothing and can be mended and run again without duplicating rows.
int Tool::Append(const std::string& name) {
  std::optional<TableFile> table = OpenTable(name, false, false);
  if (!table) return errors_.LastError();
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string problem;
    if (!ParseRecord(*table, line, &problem, false)) {
      errors_.Report(code::kBadField, "Zeile " + std::to_string(lines.size() + 1) + ": " +
                                          Utf8ToCp850(problem) + " [APPEND]");
      return code::kBadField;
    }
    lines.push_back(std::move(line));
  }
  // The append lock is held for the whole run; the records are counted at the end in one
  // header write, so a failure or a kill on the way adds none of them.
  if (!table->ALock()) {
    errors_.Report(code::kAccessDenied,
                   Oem("Datei muß gesperrt sein zum Anhängen: ") + table->FileName() + " [APPEND]");
    return code::kAccessDenied;
  }
  if (!table->RefreshRecordCount() || !table->RoomFor(lines.size()) || !table->BeginAppends()) {
    return errors_.LastError();
  }
  for (const std::string& line : lines) {
    std::string problem;
    // On a failure, returned or raised, the table's close drops the records written.
    if (!ParseRecord(*table, line, &problem) || !table->AppendPending()) {
      return errors_.LastError();
    }
  }
  if (!table->CommitAppends() || !table->Unlock()) return errors_.LastError();
  return Finish(*table);
}

int Tool::Delete(const std::string& name, const std::string& recordText) {
  std::optional<TableFile> table = OpenTable(name, false, false);
  if (!table) return errors_.LastError();
  const int64_t n = ParseInteger(recordText);
  if (n < 1 || n > table->RecordCount()) {
    errors_.Report(code::kOutOfRange, Oem("Ungültige Datensatznr. = ") + recordText + " (" +
                                          table->FileName() + ")  [DeleteRec]");
    return code::kOutOfRange;
  }
  const auto record = static_cast<uint32_t>(n);
  if (!table->RLock(record)) {
    errors_.Report(code::kRecordNotLocked,
                   "Record #" + recordText + " in " + table->FileName() + " [DeleteRec]");
    return code::kRecordNotLocked;
  }
  if (!table->ReadRecord(record) || !table->WriteDeletionFlag(record, true) || !table->Unlock()) {
    return errors_.LastError();
  }
  return Finish(*table);
}

int Tool::Pack(const std::string& name) {
  std::optional<TableFile> table = OpenTable(name, true, false);
  if (!table) return errors_.LastError();
  if (!table->Pack()) return errors_.LastError();
  return Finish(*table);
}

}  // namespace
}  // namespace vrk1::dbf::tool

int main(int argc, char** argv) {
  constexpr int kNotFound = 1;
  constexpr int kFailed = 2;
  try {
    vrk1::dbf::tool::Tool tool;
    const int status = tool.Run(vrk1::platform::ProgramArguments(argc, argv));
    // Output that did not arrive (a full disk behind standard output) is an error too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::fprintf(stderr, "vrk1dbf: Schreibfehler auf der Standardausgabe\n");
      return kFailed;
    }
    return status == 0 || status == kNotFound ? status : kFailed;
  } catch (const std::exception& error) {
    std::string line = vrk1::Cp850ToUtf8(error.what());
    for (size_t at; (at = line.find("\r\n")) != std::string::npos;) line.replace(at, 2, ": ");
    std::fprintf(stderr, "vrk1dbf: %s\n", line.c_str());
  }
  return kFailed;
}
