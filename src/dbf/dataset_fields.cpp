// Field objects of the dataset: typed reads and writes of the field-value block.
#include <charconv>
#include <cmath>

#include "dbf/dataset.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

bool TrueLetter(std::string_view text) {
  text = TrimView(text);
  if (text.empty()) return false;
  const char c = text[0];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'J' || c == 'j';
}

// A number typed by a user: "," or "." as decimal point.
double ParseUserReal(std::string_view text) {
  std::string copy(TrimView(text));
  for (char& c : copy) {
    if (c == ',') c = '.';
  }
  return ParseReal(copy);
}

}  // namespace

WorkArea& TRdField::AreaForRead() const {
  return dataset_->Use("Field");
}

WorkArea& TRdField::AreaForWrite() {
  dataset_->CheckCanModify(props_.name.c_str());
  return dataset_->Use("Field");
}

const FieldBlockLayout& TRdField::Layout() const {
  return dataset_->Engine().Area(dataset_->WorkAreaNumber()).Layout();
}

double TRdField::AsFloat() const {
  return ParseUserReal(AsString());
}
void TRdField::SetAsFloat(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  SetAsString(std::string_view(text, static_cast<size_t>(result.ptr - text)));
}
int64_t TRdField::AsInteger() const {
  return ParseInteger(TrimView(AsString()));
}
void TRdField::SetAsInteger(int64_t value) {
  SetAsString(std::to_string(value));
}
bool TRdField::AsBoolean() const {
  return TrueLetter(AsString());
}
void TRdField::SetAsBoolean(bool value) {
  SetAsString(value ? "T" : "F");
}

std::string TRdStringField::AsString() const {
  return AreaForRead().Text(Slot());
}
void TRdStringField::SetAsString(std::string_view text) {
  WorkArea& area = AreaForWrite();
  Layout().SetText(area.Block(), Slot(), text);
}

std::string TRdDateField::AsString() const {
  return AreaForRead().Text(Slot());
}
bool TRdDateField::IsEmpty() const {
  return IsEmptyDate(AsString());
}
void TRdDateField::SetAsString(std::string_view text) {
  WorkArea& area = AreaForWrite();
  const DateFormat format = Dataset().Engine().Engine().settings.dateFormat;
  const std::string_view trimmed = TrimView(text);
  if (trimmed == TrimView(EmptyDate(format)) || trimmed.empty()) {
    Layout().SetText(area.Block(), Slot(), EmptyDate(format));
    return;
  }
  const std::string ymd = DateToYmd(trimmed, format);
  if (TrimView(ymd).empty()) {
    throw EDatasetError("Dataset error: '" + std::string(text) + "' ist kein " +
                        Oem("gültiges Datum [") + FieldName() + "]");
  }
  Layout().SetText(area.Block(), Slot(), FormatDate(ymd, format));
}

double TRdFloatField::AsFloat() const {
  return AreaForRead().Real(Slot());
}
void TRdFloatField::SetAsFloat(double value) {
  WorkArea& area = AreaForWrite();
  Layout().SetReal(area.Block(), Slot(), value);
}
int64_t TRdFloatField::AsInteger() const {
  return static_cast<int64_t>(std::trunc(AsFloat()));
}
std::string TRdFloatField::AsString() const {
  char text[640];
  const auto result = std::to_chars(text, text + sizeof text, AsFloat(), std::chars_format::fixed,
                                    Props().decimals);
  std::string number(text, result.ec == std::errc() ? result.ptr : text);
  const char separator = Dataset().Engine().Engine().settings.decimalSeparator;
  for (char& c : number) {
    if (c == '.') c = separator;
  }
  return number;
}
void TRdFloatField::SetAsString(std::string_view text) {
  SetAsFloat(ParseUserReal(text));
}

int64_t TRdIntegerField::AsInteger() const {
  return AreaForRead().Integer(Slot());
}
void TRdIntegerField::SetAsInteger(int64_t value) {
  WorkArea& area = AreaForWrite();
  Layout().SetInteger(area.Block(), Slot(), value);
}
void TRdIntegerField::SetAsFloat(double value) {
  SetAsInteger(static_cast<int64_t>(std::llround(value)));
}
std::string TRdIntegerField::AsString() const {
  return std::to_string(AsInteger());
}
void TRdIntegerField::SetAsString(std::string_view text) {
  SetAsFloat(ParseUserReal(text));
}

bool TRdBooleanField::AsBoolean() const {
  return AreaForRead().Logical(Slot());
}
void TRdBooleanField::SetAsBoolean(bool value) {
  WorkArea& area = AreaForWrite();
  Layout().SetLogical(area.Block(), Slot(), value);
}
std::string TRdBooleanField::AsString() const {
  const EngineSettings& settings = Dataset().Engine().Engine().settings;
  return std::string(1, AsBoolean() ? settings.logicalTrue : settings.logicalFalse);
}
void TRdBooleanField::SetAsString(std::string_view text) {
  SetAsBoolean(TrueLetter(text));
}

std::string TRdMemoField::AsString() const {
  WorkArea& area = AreaForRead();
  const int64_t block = area.Integer(Slot());
  if (block == 0) return {};
  std::optional<std::string> text = area.Table().ReadMemo(block);
  return text ? *text : std::string();
}
void TRdMemoField::SetAsString(std::string_view text) {
  WorkArea& area = AreaForWrite();
  int64_t block = 0;
  if (!text.empty()) {
    std::optional<int64_t> added = area.Table().AppendMemo(text);
    if (!added) return;
    block = *added;
  }
  Layout().SetInteger(area.Block(), Slot(), block);
}

}  // namespace vrk1::dbf
