#include "dbf/table_field_source.h"

#include <algorithm>
#include <cctype>

namespace vrk1::dbf {
namespace {

// Aliases are compared on their first 10 characters, without regard to case.
constexpr size_t kAliasCompared = 10;

bool SameAlias(std::string_view given, std::string_view alias) {
  given = given.substr(0, kAliasCompared);
  alias = alias.substr(0, kAliasCompared);
  return given.size() == alias.size() &&
         std::equal(given.begin(), given.end(), alias.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) ==
                  std::toupper(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::optional<FieldRef> TableFieldSource::FindField(std::string_view alias,
                                                    std::string_view name) const {
  if (!alias.empty() && !SameAlias(alias, alias_)) return std::nullopt;
  const int number = table_->FieldNo(name);
  if (number == 0) return std::nullopt;
  const FieldDef& def = table_->Fields()[static_cast<size_t>(number - 1)];
  return FieldRef{0, number - 1, def.type, def.length};
}

}  // namespace vrk1::dbf
