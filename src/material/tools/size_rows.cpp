#include "material/tools/size_rows.h"

#include <map>
#include <sstream>
#include <vector>

#include "util/strings.h"

namespace vrk1::catalogue {
namespace {

// Field positions in the rows as read: vrk1base and vrk1dim.
constexpr size_t kIdent = 0;
constexpr size_t kBaseName = 1;
constexpr size_t kBaseMaterialNo = 2;
constexpr size_t kFrom = 1;
constexpr size_t kTo = 2;
constexpr size_t kRows = 3;

std::vector<std::string> Codes(const std::string& list) {
  std::istringstream in(list);
  std::vector<std::string> codes;
  for (std::string code; in >> code;) codes.push_back(code);
  return codes;
}

}  // namespace

std::optional<std::string> CheckSizeRows(const SourceRows& base, const SourceRows& sizes) {
  std::map<std::string, const dbf::RecordValues*> bases;
  for (const dbf::RecordValues& row : base.rows) bases[row.fields[kIdent].text] = &row;
  std::map<std::string, const dbf::RecordValues*> classes;
  for (const dbf::RecordValues& row : sizes.rows) {
    const std::string& ident = row.fields[kIdent].text;
    if (!bases.contains(ident)) return ident + ": no base row";
    if (!classes.emplace(ident, &row).second) return ident + ": more than one size class";
    const double from = row.fields[kFrom].real, to = row.fields[kTo].real;
    if (from < 0 || to <= from) return ident + ": D_BIS must lie above D_VON >= 0";
  }
  for (const auto& [ident, row] : classes) {
    const std::vector<std::string> codes = Codes(row->fields[kRows].text);
    bool listsItself = false;
    for (const std::string& code : codes) {
      listsItself = listsItself || code == ident;
      const auto other = classes.find(code);
      if (other == classes.end()) return ident + ": KLASSEN names " + code + " without a class";
      if (Codes(other->second->fields[kRows].text) != codes) {
        return ident + ": KLASSEN differs from that of " + code;
      }
      const dbf::RecordValues& mine = *bases[ident];
      const dbf::RecordValues& theirs = *bases[code];
      for (size_t field : {kBaseName, kBaseMaterialNo}) {
        if (Trim(mine.fields[field].text) != Trim(theirs.fields[field].text)) {
          return ident + ": " + code + " in KLASSEN is another grade";
        }
      }
      const double from = other->second->fields[kFrom].real, to = other->second->fields[kTo].real;
      if (code != ident && from < row->fields[kTo].real && row->fields[kFrom].real < to) {
        return ident + ": the class of " + code + " overlaps";
      }
    }
    if (!listsItself) return ident + ": KLASSEN must name the row itself";
  }
  return std::nullopt;
}

}  // namespace vrk1::catalogue
