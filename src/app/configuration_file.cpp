#include "app/configuration_file.h"

#include <climits>
#include <cmath>
#include <vector>

#include "app/configuration_entries.h"
#include "util/file_names.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr const char* kLineEnd = "\r\n";
// The values of the "Größeneinfluss" entry.
constexpr const char* kSizeInfluenceClassic = "klassisch";
constexpr const char* kSizeInfluenceDin743 = "DIN 743";

// Raised by the reader when the text has no further line; caught in ParseConfiguration.
struct EndOfText {};

int ToInt(int64_t v) {
  return (v < INT_MIN || v > INT_MAX) ? 0 : static_cast<int>(v);
}

// Reads the entries into a working copy; at each place where the file may end, the
// working copy becomes the result.
class Reader {
 public:
  Reader(std::string_view text, Settings& result, const std::string& currentFolder)
      : lines_(SplitLines(text)), work_(result), result_(result), currentFolder_(currentFolder) {}

  Settings& Work() { return work_; }
  void Finish() { result_ = work_; }

  void Fixed(const char*, const char*) {
    Next();
    Next();
  }
  template <typename Check>
  void Int(const char* label, int& v, Check check) {
    Label(label);
    v = static_cast<int>(check(ToInt(ParseInt(Next()))));
  }
  template <typename Check>
  void Real(const char* label, double& v, Check check) {
    Label(label);
    v = check(ParseFloat(Next()));
  }
  void Bool(const char* label, bool& v) {
    Label(label);
    v = Upper(Trim(Next())) == "TRUE";
  }
  void InvertedBool(bool& v) {
    bool stored = false;
    Bool(nullptr, stored);
    v = !stored;
  }
  void Char(const char* label, char& v) {
    Label(label);
    const std::string line = Next();
    v = line.empty() || line[0] == '\0' ? 'N' : line[0];
  }
  void Text(const char* label, std::string& v, size_t maxLength) {
    Label(label);
    v = Next();
    if (maxLength > 0 && v.size() > maxLength) v.resize(maxLength);
  }
  void Line(std::string& v) { v = Next(); }
  void SizeInfluenceChoice(const char* label, SizeInfluence& v) {
    Label(label);
    // Anything but the standard's name keeps the classic factor, so that a damaged line
    // never changes the numbers a project draws.
    v = Upper(Trim(Next())) == Upper(kSizeInfluenceDin743) ? SizeInfluence::Din743
                                                           : SizeInfluence::Classic;
  }
  void FontName(const char* label, std::string& v, size_t maxLength, const char* fallback) {
    Text(label, v, maxLength);
    if (v.empty()) v = fallback;
  }
  void Folder(const char* label, std::string& v) {
    Text(label, v, 0);
    v = NameFromTextLine(v);  // a name typed in another editor may be UTF-8
  }
  void DataFolder(const char* label, std::string& v) {
    Folder(label, v);
    if (v.empty()) v = currentFolder_;
  }
  void PlotrunFirstLine(const char* label, std::string& v) {
    std::string line;
    Text(label, line, 0);
    if (!line.empty()) v = line;
  }
  void PlotrunFurtherLines(const char* label, std::array<std::string, 5>& lines) {
    int n = 0;
    Int(label, n, Unchecked());
    // Lines beyond the five the program keeps are read past.
    for (int i = 2; i <= n; ++i) {
      std::string line = Next();
      if (i <= static_cast<int>(lines.size())) lines[i - 1] = std::move(line);
    }
  }
  void Rectangle(const char* label, Rect& r) {
    Label(label);
    const std::string line = Next();
    int values[4] = {};
    size_t start = 0;
    for (int& value : values) {
      const size_t bar = line.find('|', start);
      value = ToInt(ParseInt(line.substr(start, bar == std::string::npos ? bar : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (values[2] != 0 && values[3] != 0) r = {values[0], values[1], values[2], values[3]};
  }
  void EofOk() {
    result_ = work_;
    if (pos_ >= lines_.size()) throw EndOfText{};
  }
  void EofOkAfterLayerMonochrome() {
    if (pos_ < lines_.size()) return EofOk();
    // Files of this age had one text width factor and font for CAD and screen alike.
    work_.graphicsTextWidthFactor = work_.cadTextWidthFactor;
    work_.graphicsFont = "Arial";
    EofOk();
  }

 private:
  void Label(const char* label) {
    if (label) Next();
  }
  std::string Next() {
    if (pos_ >= lines_.size()) throw EndOfText{};
    return lines_[pos_++];
  }

  std::vector<std::string> lines_;
  size_t pos_ = 0;
  Settings work_;
  Settings& result_;
  const std::string& currentFolder_;
};

class Writer {
 public:
  explicit Writer(const Settings& s) : numbers_(s.numbers) {
    // Reals are written with "." and unchanged decimals so that they read back exactly.
    numbers_.DecimalMark = 1;
    numbers_.DecimalPlaces = 3;
  }
  std::string Result() const { return out_; }

  void Fixed(const char* label, const char* value) {
    Put(label);
    Put(value);
  }
  template <typename Check>
  void Int(const char* label, const int& v, Check) {
    Put(label);
    Put(IntToStr(v));
  }
  template <typename Check>
  void Real(const char* label, const double& v, Check) {
    Put(label);
    Put(FormatExact(numbers_, v));
  }
  void Bool(const char* label, const bool& v) {
    Put(label);
    Put(v ? "TRUE" : "FALSE");
  }
  void InvertedBool(const bool& v) { Bool(nullptr, !v); }
  void Char(const char* label, const char& v) {
    Put(label);
    Put(std::string(1, v));
  }
  void Text(const char* label, const std::string& v, size_t maxLength) {
    Put(label);
    Put(maxLength > 0 ? v.substr(0, maxLength) : v);
  }
  void Line(const std::string& v) { Put(v); }
  void SizeInfluenceChoice(const char* label, const SizeInfluence& v) {
    Put(label);
    Put(v == SizeInfluence::Din743 ? kSizeInfluenceDin743 : kSizeInfluenceClassic);
  }
  void FontName(const char* label, const std::string& v, size_t maxLength, const char*) {
    Text(label, v, maxLength);
  }
  void Folder(const char* label, const std::string& v) { Text(label, v, 0); }
  void DataFolder(const char* label, const std::string& v) { Text(label, v, 0); }
  void PlotrunFirstLine(const char* label, const std::string& v) { Text(label, v, 0); }
  void PlotrunFurtherLines(const char* label, const std::array<std::string, 5>& lines) {
    Int(label, static_cast<int>(lines.size()), Unchecked());
    for (size_t i = 1; i < lines.size(); ++i) Put(lines[i]);
  }
  void Rectangle(const char* label, const Rect& r) {
    Put(label);
    Put(IntToStr(r.left) + "|" + IntToStr(r.top) + "|" + IntToStr(r.width) + "|" +
        IntToStr(r.height) + "|");
  }
  void EofOk() {}
  void EofOkAfterLayerMonochrome() {}

 private:
  void Put(const std::string& line) { out_ += line + kLineEnd; }
  void Put(const char* line) {
    if (line) Put(std::string(line));
  }
  NumberSettings numbers_;
  std::string out_;
};

}  // namespace

void ParseConfiguration(std::string_view text, Settings& settings,
                        const std::string& currentFolder) {
  Reader reader(text, settings, currentFolder);
  try {
    VisitConfiguration(reader, reader.Work());
    reader.Finish();
  } catch (const EndOfText&) {
    // The settings stay as they were at the last place where the file could end.
  }
}

std::string FormatConfiguration(const Settings& settings) {
  Writer writer(settings);
  Settings copy = settings;  // the visitor takes the settings by reference for reading
  VisitConfiguration(writer, copy);
  return writer.Result();
}

}  // namespace vrk1
