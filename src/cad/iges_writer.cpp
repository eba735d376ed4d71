#include "cad/iges_writer.h"

#include <cmath>
#include <numbers>

#include "cad/cad_numbers.h"
#include "util/number_format.h"
#include "util/platform/directory.h"
#include "util/platform/io_result.h"
#include "util/settings.h"
#include "util/text_conversion.h"
#include "util/version.h"

namespace vrk1 {
namespace {

// Line layout.
constexpr std::size_t kDataColumns = 72;
constexpr std::size_t kParameterColumns = 64;
constexpr int kPointerWidth = 8;  // P lines: directory entry number in columns 65-72
constexpr int kNumberWidth = 7;   // columns 74-80
constexpr int kFieldWidth = 8;    // directory entry fields
// A record piece longer than this is cut; the cut searches back from this 1-based column.
constexpr std::size_t kSplitSearchStart = 63;

constexpr const char* kStatusNormal = "00000000";
constexpr const char* kStatusSubordinate = "00010000";

// Texts of the Start and Global sections.
constexpr const char* kProduct = "VRK1";
constexpr const char* kPreprocessor = "KORVANE IGES-Uebersetzer 3.1";
constexpr const char* kAuthor = "VRK1";
constexpr const char* kOrganisation = "KORVANE GMBH";
constexpr const char* kFixedTime = "081107";

// CAD colour (0..15) to IGES colour.
constexpr std::array<int, 16> kColourMap = {0, 2, 5, 3, 7, 4, 6, 0, 8, 10, 11, 12, 13, 14, 15, 1};
constexpr int kPenZeroColour = 7;

std::string Hollerith(std::string_view text) {
  return std::to_string(text.size()) + "H" + std::string(text);
}

std::string RightField(std::string_view text, int width) {
  text = text.substr(0, width);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string Zeros(int32_t n, int width) {
  return IntToStrZero(n, width);
}

}  // namespace

std::vector<std::string> SplitParameterRecord(std::string_view record) {
  std::vector<std::string> pieces;
  while (record.size() > kParameterColumns) {
    std::size_t cut = kParameterColumns;
    for (std::size_t i = kSplitSearchStart; i >= 1; --i) {
      if (record[i - 1] == ',') {
        cut = i;
        break;
      }
    }
    pieces.emplace_back(record.substr(0, cut));
    record.remove_prefix(cut);
  }
  if (!record.empty() || pieces.empty()) pieces.emplace_back(record);
  return pieces;
}

int IgesColour(int cadColour) {
  if (cadColour < 0 || cadColour >= static_cast<int>(kColourMap.size())) return 0;
  return kColourMap[cadColour];
}

IgesWriter::IgesWriter(const Settings& settings, RemarkSink remark)
    : settings_(settings), remark_(std::move(remark)) {}

int IgesWriter::Create(const std::string& outputPath, const std::string& tempPath) {
  started_ = false;
  tempPath_ = tempPath;
  int code = out_.Create(outputPath);
  if (code == kIoOk) code = temp_.Create(tempPath);
  if (code != kIoOk) out_ = CadOutputFile();  // drops the new file; an earlier one stays
  return code;
}

std::string IgesWriter::Real(double x) {
  if (!WritableNumber(x)) out_.Refuse(kIoBadNumericFormat);
  NumberSettings pointed = settings_.numbers;
  pointed.DecimalMark = 1;
  return FormatFixed(pointed, 0, 3, x);
}

std::string IgesWriter::Real6(double x) {
  if (!WritableNumber(x)) out_.Refuse(kIoBadNumericFormat);
  NumberSettings pointed = settings_.numbers;
  pointed.DecimalMark = 1;
  return FormatFixed(pointed, 0, 6, x);
}

void IgesWriter::SectionLine(std::string_view data, char section, int32_t& counter) {
  std::string line(data.substr(0, kDataColumns));
  line.resize(kDataColumns, ' ');
  line.push_back(section);
  line += Zeros(++counter, kNumberWidth);
  out_.Line(line);
}

void IgesWriter::GlobalItem(std::string_view item) {
  // A long item (a long file name) goes on as many lines as it needs; readers join the
  // 72 data columns of the G lines into one stream.
  do {
    SectionLine(item.substr(0, kDataColumns), 'G', gCount_);
    item.remove_prefix(std::min(item.size(), kDataColumns));
  } while (!item.empty());
}

void IgesWriter::Start(std::string_view fileName, double maxCoordinate, const IgesDate& date) {
  sCount_ = gCount_ = dCount_ = pCount_ = 0;
  directoryEntry_ = -1;
  nextParameterLine_ = 1;
  colour_ = 0;
  lineFont_ = 1;
  blockMode_ = false;
  blocks_.fill(Block{});
  nextBlock_ = 0;
  started_ = true;

  SectionLine(std::string("IGES-Datei generiert von ") + kProduct, 'S', sCount_);
  SectionLine("Uebersetzer von KORVANE GMBH, Uebersetzerversion 3.1", 'S', sCount_);

  NumberSettings pointed = settings_.numbers;
  pointed.DecimalMark = 1;
  // Years before 2000 keep the two-digit form (991231); later ones carry all four digits,
  // as IGES readers refuse a year count of three digits (1260305).
  const std::string year =
      date.year < 2000 ? IntToStrZero(date.year - 1900, 2) : IntToStr(date.year);
  const std::string dateText = year + Zeros(date.month, 2) + Zeros(date.day, 2) + "." + kFixedTime;
  const std::string productVersion = std::string(kProduct) + " V" + kVersion;
  GlobalItem(",,4HFILE," + Hollerith(fileName) + "," + Hollerith(productVersion) + "," +
             Hollerith(kPreprocessor) + ",");
  GlobalItem("16,38,6,99,15,");
  GlobalItem(Hollerith(fileName) + ",1.0,2,2HMM,32767,3.2767D1,");
  GlobalItem(Hollerith(dateText) + ",1.0D-8," + FormatSig(pointed, maxCoordinate) + ",");
  GlobalItem(Hollerith(kAuthor) + "," + Hollerith(kOrganisation) + ",4,0;");
}

void IgesWriter::Pen(int pen) {
  if (pen <= 5) {
    colour_ = IgesColour(pen == 0 ? kPenZeroColour : settings_.cadLayers[pen - 1].colour);
    lineFont_ = pen == 1 ? 4 : pen == 2 ? 2 : 1;
    return;
  }
  colour_ = IgesColour(pen >= 16 && pen < 32 ? settings_.pens[pen].colour : pen % 16 + 1);
  lineFont_ = 1;
}

int32_t IgesWriter::Entity(const EntityKind& kind, const std::vector<std::string>& pieces) {
  directoryEntry_ += 2;
  if (blockMode_ && nextBlock_ < kBlockTableSize) {
    Block& block = blocks_[nextBlock_];
    if (block.members.empty()) block.firstEntry = directoryEntry_;
    block.members.push_back(directoryEntry_);
  }
  const std::string owner = RightField(std::to_string(directoryEntry_), kPointerWidth);
  int32_t lines = 0;
  for (const std::string& piece : pieces) {
    for (const std::string& part : SplitParameterRecord(piece)) {
      std::string line = part;
      line.resize(kParameterColumns, ' ');
      line += owner;
      line.push_back('P');
      line += Zeros(++pCount_, kNumberWidth);
      temp_.Line(line);
      ++lines;
    }
  }
  const std::string type = std::to_string(kind.type);
  const std::string colour = std::to_string(colour_);
  const bool subordinate = kind.subordinate || blockMode_;
  std::string first;
  for (const std::string& field :
       {type, std::to_string(nextParameterLine_), std::string("1"), std::to_string(lineFont_),
        colour, std::string(), kind.matrix, std::string(),
        std::string(subordinate ? kStatusSubordinate : kStatusNormal)}) {
    first += RightField(field, kFieldWidth);
  }
  std::string second;
  for (const std::string& field : {type, std::string(), colour, std::to_string(lines), kind.form,
                                   std::string(), std::string(), std::string(), std::string()}) {
    second += RightField(field, kFieldWidth);
  }
  SectionLine(first, 'D', dCount_);
  SectionLine(second, 'D', dCount_);
  nextParameterLine_ += lines;
  return directoryEntry_;
}

void IgesWriter::Line(double x1, double y1, double x2, double y2) {
  if (!started_) return;
  const std::string ax = Real(x1), ay = Real(y1), bx = Real(x2), by = Real(y2);
  // A line that is a point at the file's precision draws nothing, and readers refuse it.
  if (ax == bx && ay == by) return;
  Entity({110, "", "", false}, {"110," + ax + "," + ay + ",0.0," + bx + "," + by + ",0.0;"});
}

void IgesWriter::Circle(double x, double y, double r) {
  Arc(x, y, x + r, y, x + r, y);
}

void IgesWriter::Arc(double xc, double yc, double xStart, double yStart, double xEnd, double yEnd) {
  if (!started_) return;
  const std::string cx = Real(xc), cy = Real(yc), sx = Real(xStart), sy = Real(yStart);
  // An arc without radius at the file's precision is a point, which readers refuse.
  if (cx == sx && cy == sy) return;
  Entity({100, "", "0", false}, {"100,0.0," + cx + "," + cy + "," + sx + "," + sy + "," +
                                 Real(xEnd) + "," + Real(yEnd) + ";"});
}

void IgesWriter::Solid(const std::array<double, 8>& c) {
  if (!started_) return;
  // The outline runs round the filled area: corners 1, 2, 4, 3, back to 1 (the DXF order
  // crosses the third and fourth corner).
  const auto point = [&](int corner, const char* end) {
    return Real(c[2 * corner]) + "," + Real(c[2 * corner + 1]) + end;
  };
  Entity({106, "11", "0", false}, {"106,1,5,0.0," + point(0, ","), point(1, ","), point(3, ","),
                                   point(2, ","), point(0, ";")});
}

void IgesWriter::Text(std::string_view text, double x, double y, const CadTextState& style) {
  if (!started_) return;
  const std::string converted = CadText(settings_.numbers, text);
  const double count = static_cast<double>(converted.size());
  const double width = count * style.height * style.widthFactor;
  const double rotation = style.angle * std::numbers::pi / 180;
  Entity({212, "", "0", false}, {"212,1," + std::to_string(converted.size()) + "," + Real(width) +
                                     "," + Real(style.height) + ",1,," + Real6(rotation) + ",0,0," +
                                     Real(x) + "," + Real(y) + ",0.0,",
                                 Hollerith(converted) + ";"});
}

void IgesWriter::Insert(std::string_view blockName, double x, double y, double angleDeg) {
  if (!started_) return;
  const std::string_view key = blockName.substr(0, kBlockNameLength);
  const Block* block = nullptr;
  for (int i = 0; i < nextBlock_; ++i) {
    if (blocks_[i].name == key) block = &blocks_[i];
  }
  if (!block) {
    // Without the block there is nothing to place; an insertion of another block would
    // draw the wrong picture.
    if (remark_) remark_("Blockname " + std::string(blockName) + " not found !");
    return;
  }
  const std::string pointer = std::to_string(block->definition);
  if (angleDeg == 0) {
    Entity({408, "", "", false}, {"408," + pointer + "," + Real(x) + "," + Real(y) + ",0.0,1.0;"});
    return;
  }
  const double p = angleDeg * std::numbers::pi / 180;
  const int32_t matrix =
      Entity({124, "0", "", true},
             {"124," + Real6(std::cos(p)) + "," + Real6(-std::sin(p)) + ",0.0," + Real(x) + ",",
              Real6(std::sin(p)) + "," + Real6(std::cos(p)) + ",0.0," + Real(y) + ",",
              "0.0,0.0,1.0,0.0;"});
  Entity({408, "", std::to_string(matrix), false}, {"408," + pointer + ",0.0,0.0,0.0,1.0;"});
}

void IgesWriter::BeginBlock(std::string_view name) {
  if (!started_ || nextBlock_ >= kBlockTableSize) return;
  blocks_[nextBlock_] = Block{};
  blocks_[nextBlock_].name = std::string(name.substr(0, kBlockNameLength));
  blockMode_ = true;
}

void IgesWriter::EndBlock() {
  if (!blockMode_) return;
  blockMode_ = false;
  Block& block = blocks_[nextBlock_];
  std::string record =
      "308,0," + Hollerith(block.name) + "," + std::to_string(block.members.size());
  for (int32_t member : block.members) record += "," + std::to_string(member);
  block.definition = Entity({308, "", "", false}, {record + ";"});
  ++nextBlock_;
}

int IgesWriter::Finish() {
  int code = temp_.Close();
  if (started_) {
    int readCode = temp_.OpenForReading(tempPath_);
    if (code == kIoOk) code = readCode;
    std::string line;
    while (temp_.ReadLine(line)) out_.Line(line);
    (void)temp_.Close();
    const std::string terminate = "S" + Zeros(sCount_, kNumberWidth) + "G" +
                                  Zeros(gCount_, kNumberWidth) + "D" +
                                  Zeros(dCount_, kNumberWidth) + "P" + Zeros(pCount_, kNumberWidth);
    int32_t tCount = 0;
    SectionLine(terminate, 'T', tCount);
  }
  started_ = false;
  (void)platform::RemoveFile(tempPath_);  // scratch: a file left behind harms nothing
  if (code != kIoOk) {
    out_ = CadOutputFile();  // a drawing without its parameter section is not put in place
    return code;
  }
  return out_.Close();
}

}  // namespace vrk1
