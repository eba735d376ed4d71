#pragma once
// The fields of one table file as the expression evaluator sees them: the table's
// current record buffer. An alias, when given, must name this table.
#include <string>

#include "dbf/expression.h"
#include "dbf/table_file.h"

namespace vrk1::dbf {

// Aliases are compared on their first kAliasCompared characters, without regard to case.
constexpr size_t kAliasCompared = 10;
bool SameAlias(std::string_view a, std::string_view b);

// Borrows the table, which must outlive it.
class TableFieldSource final : public FieldSource {
 public:
  explicit TableFieldSource(const TableFile& table, std::string alias = {})
      : table_(&table), alias_(std::move(alias)) {}

  std::optional<FieldRef> FindField(std::string_view alias, std::string_view name) const override;
  std::string_view FieldText(const FieldRef& field) const override {
    return table_->FieldText(static_cast<size_t>(field.field));
  }
  uint32_t RecNo() const override { return table_->RecNo(); }
  bool Deleted() const override { return table_->Buffer()[0] == '*'; }

 private:
  const TableFile* table_;
  std::string alias_;  // upper case
};

}  // namespace vrk1::dbf
