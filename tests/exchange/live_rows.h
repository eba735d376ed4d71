#pragma once
// The ident codes of the rows a table holds that are not flagged deleted, read by the
// engine's file level alone, so that a test sees what every program will see.
#include <optional>
#include <string>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"

namespace vrk1::testing {

inline std::vector<std::string> LiveIdentCodes(const std::string& table) {
  dbf::ErrorReporter errors;
  errors.SetRaise(true);
  dbf::EngineContext engine(errors);
  std::optional<dbf::TableFile> file = dbf::TableFile::Open(engine, table, {.readOnly = true});
  std::vector<std::string> codes;
  if (!file) return codes;
  for (uint32_t n = 1; n <= file->RecordCount(); ++n) {
    if (!file->ReadRecord(n) || file->Buffer()[0] == '*') continue;
    std::string code(file->FieldText(0));
    while (!code.empty() && code.back() == ' ') code.pop_back();
    codes.push_back(code);
  }
  return codes;
}

}  // namespace vrk1::testing
