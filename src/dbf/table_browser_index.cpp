// INTERIM KEY ORDER. The browser's index operations until NDX index files come to the
// engine: an "index" is only the key field remembered in memory. BuildIndex writes no
// file, IndexExists therefore stays false (callers build again each time, which costs
// nothing), the record order stays physical, and Find searches the key field record by
// record. This file is the one place that changes when indexes arrive.
#include "dbf/record_codec.h"
#include "dbf/table_browser.h"
#include "util/strings.h"

namespace vrk1::dbf {

bool TableBrowser::BuildIndex(std::string_view expression, const std::string& /*file*/) {
  const std::string name = Trim(expression);
  const auto& props = dbf_.FieldProps();
  for (size_t i = 0; i < props.size(); ++i) {
    if (Upper(props[i].name) == Upper(name)) {
      keyField_ = static_cast<int>(i) + 1;
      dbf_.First();
      return true;
    }
  }
  throw EDatasetError("Index-Ausdruck \"" + name + "\" ist kein Feld der Tabelle");
}

bool TableBrowser::OpenIndex(const std::string& /*file*/) {
  return keyField_ != 0;
}

bool TableBrowser::IndexExists(const std::string& /*file*/) const {
  return false;
}

// Not found leaves the table at its end, as a search of an index does.
bool TableBrowser::FindOnce(std::string_view key) {
  const int field = keyField_ != 0 ? keyField_ : 1;
  const char type = FieldType(field);
  const bool numeric = type == 'N' || type == 'F';
  for (dbf_.First(); !dbf_.Eof(); dbf_.Next()) {
    const std::string value = dbf_.SField(field);
    if (numeric ? ParseReal(value) == ParseReal(key) : value.starts_with(key)) return true;
  }
  return false;
}

}  // namespace vrk1::dbf
