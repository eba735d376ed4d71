// vrk1-make-catalogue: writes the material tables of the bundled catalogue.
//
//   vrk1-make-catalogue SOURCE_FOLDER TARGET_FOLDER
//
// Reads vrk1typ.tsv, vrk1base.tsv, vrk1dyn.tsv, vrk1ch.tsv and vrk1comp.tsv (UTF-8) from
// SOURCE_FOLDER and writes vrk1typ.dbf ... vrk1comp.dbf into TARGET_FOLDER through the
// table engine, vrk1src.dbf with the QUELLE value of every row of the last four, and
// vrk1dim.dbf from vrk1dim.tsv, the size classes, when the folder has it. The tables are
// stored in the OEM set (code page 850) like every table of the program: texts go to the engine in
// its memory set (ANSI) and the engine converts them on writing. Each header carries a fixed date
// of last update, so the same sources always give the same bytes. Exit status 0, or 1 with the
// reason on stderr.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "material/tools/catalogue_layout.h"
#include "material/tools/catalogue_source.h"
#include "material/tools/size_rows.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"
#include "util/platform/posix_file.h"

namespace vrk1::catalogue {
namespace {

// Date of last update in the table prolog: byte 1 year - 1900, byte 2 month, byte 3 day.
constexpr uint64_t kLastUpdateOffset = 1;
constexpr int kCatalogueYear = 2026;
constexpr int kCatalogueMonth = 12;
constexpr int kCatalogueDay = 1;

bool StampDate(const std::string& path) {
  platform::PosixFile file;
  const char date[3] = {static_cast<char>(kCatalogueYear - 1900),
                        static_cast<char>(kCatalogueMonth), static_cast<char>(kCatalogueDay)};
  return file.Open(path, platform::File::Mode::ReadWrite) == 0 &&
         file.WriteAt(kLastUpdateOffset, date, sizeof date) == 0;
}

// The base table's place among CatalogueLayouts().
constexpr size_t kBaseSource = 1;

class Generator {
 public:
  Generator() : engine_(errors_) {
    // The generator is the only user of the files it writes.
    engine_.settings.sharedMode = false;
    // Engine errors come back as results here: each is printed with its path.
    errors_.SetReporting(false);
  }

  bool Write(const std::string& sources, const std::string& target) {
    if (const int error = platform::MakeFolders(target); error != 0) {
      return Fail(target, std::string(": ") + std::strerror(error));
    }
    // Every source is read before the first table is written, so a faulty source leaves
    // the target folder as it was.
    std::vector<SourceRows> sourceRows;
    for (const TableLayout& layout : CatalogueLayouts()) {
      const std::string source = platform::JoinPath(sources, layout.source);
      sourceRows.push_back(ReadSource(source, layout));
      // The source's messages begin with its name.
      if (sourceRows.back().error)
        return Fail(source, sourceRows.back().error->message.substr(source.size()));
    }
    const std::string sizeSource = platform::JoinPath(sources, SizeTableLayout().source);
    const bool sized = platform::FileExists(sizeSource);
    SourceRows sizes;
    if (sized) {
      sizes = ReadSource(sizeSource, SizeTableLayout());
      if (sizes.error) return Fail(sizeSource, sizes.error->message.substr(sizeSource.size()));
      if (auto problem = CheckSizeRows(sourceRows[kBaseSource], sizes)) {
        return Fail(sizeSource, ": " + *problem);
      }
    }
    for (size_t i = 0; i < sourceRows.size(); ++i) {
      if (!WriteTable(target, CatalogueLayouts()[i], sourceRows[i])) return false;
    }
    if (!WriteTable(target, SourceTableLayout(), OriginRows(sourceRows))) return false;
    return !sized || WriteTable(target, SizeTableLayout(), sizes);
  }

 private:
  // The rows of vrk1src: for each table that names its origins, in the order of the tables
  // and their rows, the ident code, the table kind and the QUELLE value.
  static SourceRows OriginRows(const std::vector<SourceRows>& sourceRows) {
    SourceRows origins;
    for (size_t i = 0; i < sourceRows.size(); ++i) {
      const TableLayout& layout = CatalogueLayouts()[i];
      if (!layout.namesOrigin) continue;
      const SourceRows& source = sourceRows[i];
      for (size_t row = 0; row < source.rows.size(); ++row) {
        dbf::RecordValues values;
        values.fields.resize(3);
        values.fields[0].text = source.rows[row].fields[0].text;
        values.fields[1].integer = layout.kind;
        values.fields[2].text = source.origins[row];
        origins.rows.push_back(std::move(values));
      }
    }
    return origins;
  }

  bool WriteTable(const std::string& target, const TableLayout& layout, const SourceRows& source) {
    const std::string path = platform::JoinPath(target, layout.file);
    (void)platform::RemoveFile(path);  // a table of an earlier run, if any
    if (!dbf::TableFile::Create(engine_, path, layout.fields)) return EngineFailed(path);
    std::optional<dbf::TableFile> table =
        dbf::TableFile::Open(engine_, path, dbf::OpenOptions{.exclusive = true});
    if (!table) return EngineFailed(path);
    for (const dbf::RecordValues& row : source.rows) {
      table->BlankBuffer();
      table->Pack(row);
      if (!table->AppendRecord()) return EngineFailed(path);
    }
    if (!table->Close()) return EngineFailed(path);
    if (!StampDate(path)) return Fail(path, ": date of last update not written");
    return true;
  }

  bool EngineFailed(const std::string& path) {
    return Fail(path, ": table engine error " + std::to_string(errors_.LastError()) + " " +
                          errors_.FetchErrorDetail());
  }
  // The file's name is OEM text like every name the program holds; the terminal reads UTF-8.
  static bool Fail(const std::string& file, const std::string& what) {
    std::cerr << "vrk1-make-catalogue: " << Cp850ToUtf8(file) << what << '\n';
    return false;
  }

  dbf::ErrorReporter errors_;
  dbf::EngineContext engine_;
};

}  // namespace
}  // namespace vrk1::catalogue

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vrk1-make-catalogue SOURCE_FOLDER TARGET_FOLDER\n";
    return 1;
  }
  // The folders are file names: OEM inside, like every name the platform is given.
  const std::vector<std::string> args = vrk1::platform::ProgramArguments(argc, argv);
  vrk1::catalogue::Generator generator;
  return generator.Write(args[0], args[1]) ? 0 : 1;
}
