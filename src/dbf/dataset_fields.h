#pragma once
// The field objects of a dataset (dataset.h): one class per field type, each reading and
// writing the work area's field-value block of the dataset it belongs to. A field borrows
// its dataset, which owns it.
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/work_areas.h"

namespace vrk1::dbf {

// One field as read from the open table.
struct TDbfFieldProps {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

class TRdDataSet;

// A field of an open dataset. Reads and writes go to the work area's field-value block;
// a write becomes part of the file with the next post, ReplaceRec or AppendRec.
class TRdField {
 public:
  TRdField(TRdDataSet& dataset, int fieldNo, TDbfFieldProps props)
      : dataset_(&dataset), fieldNo_(fieldNo), props_(std::move(props)) {}
  virtual ~TRdField() = default;
  TRdField(const TRdField&) = delete;
  TRdField& operator=(const TRdField&) = delete;

  const std::string& FieldName() const { return props_.name; }
  int FieldNo() const { return fieldNo_; }
  const TDbfFieldProps& Props() const { return props_; }
  // Characters of a string field; 0 for the others.
  virtual int Size() const { return 0; }

  virtual std::string AsString() const = 0;
  virtual void SetAsString(std::string_view text) = 0;
  virtual double AsFloat() const;
  virtual void SetAsFloat(double value);
  virtual int64_t AsInteger() const;
  virtual void SetAsInteger(int64_t value);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool value);

 protected:
  WorkArea& AreaForRead() const;
  WorkArea& AreaForWrite();
  const FieldBlockLayout& Layout() const;
  size_t Slot() const { return static_cast<size_t>(fieldNo_); }
  TRdDataSet& Dataset() const { return *dataset_; }

 private:
  TRdDataSet* dataset_;
  int fieldNo_;
  TDbfFieldProps props_;
};

// C: the text as stored, blanks kept.
class TRdStringField : public TRdField {
 public:
  using TRdField::TRdField;
  int Size() const override { return Props().length; }
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
};

// D: the date text in the engine's date format; a text that, trimmed, is the empty date
// pattern empties the field; a text that is no date raises EDatasetError.
class TRdDateField : public TRdField {
 public:
  using TRdField::TRdField;
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
  bool IsEmpty() const;
};

// N, F with decimals. As text: the engine's decimal separator; "," and "." accepted.
class TRdFloatField : public TRdField {
 public:
  using TRdField::TRdField;
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
  double AsFloat() const override;
  void SetAsFloat(double value) override;
  int64_t AsInteger() const override;
  void SetAsInteger(int64_t value) override { SetAsFloat(static_cast<double>(value)); }
};

// N, F without decimals.
class TRdIntegerField : public TRdField {
 public:
  using TRdField::TRdField;
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
  double AsFloat() const override { return static_cast<double>(AsInteger()); }
  void SetAsFloat(double value) override;
  int64_t AsInteger() const override;
  void SetAsInteger(int64_t value) override;
};

// L: as text the engine's letters ("Y", "N"); T, Y, J in any case read as true.
class TRdBooleanField : public TRdField {
 public:
  using TRdField::TRdField;
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
  bool AsBoolean() const override;
  void SetAsBoolean(bool value) override;
};

// M (B, G, P): the memo text. Writing stores the text as a new memo entry at once and
// puts its block number into the record's values.
class TRdMemoField : public TRdField {
 public:
  using TRdField::TRdField;
  std::string AsString() const override;
  void SetAsString(std::string_view text) override;
};

}  // namespace vrk1::dbf
