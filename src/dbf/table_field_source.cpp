#include "dbf/table_field_source.h"

#include "util/platform/oem_letters.h"

namespace vrk1::dbf {

bool SameAlias(std::string_view a, std::string_view b) {
  return SameOemIgnoringCase(a.substr(0, kAliasCompared), b.substr(0, kAliasCompared));
}

std::optional<FieldRef> TableFieldSource::FindField(std::string_view alias,
                                                    std::string_view name) const {
  if (!alias.empty() && !SameAlias(alias, alias_)) return std::nullopt;
  const int number = table_->FieldNo(name);
  if (number == 0) return std::nullopt;
  const FieldDef& def = table_->Fields()[static_cast<size_t>(number - 1)];
  return FieldRef{0, number - 1, def.type, def.length};
}

}  // namespace vrk1::dbf
