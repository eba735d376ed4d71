#pragma once
// Writes a drawing as an IGES file in the fixed 80-column ASCII form. Directory entries
// go straight into the output as entities arrive; their parameter lines are collected in
// a temporary file and appended at Finish, because the D section precedes the P section.
//
// Every line (80 columns):
//   columns  1-72  data, padded with blanks (P lines: data in 1-64, then the owning
//                  directory entry number right-aligned in 65-72)
//   column   73    section letter S, G, D, P or T
//   columns 74-80  line number within the section, zero-padded, from 1
// Directory entry: two D lines of nine 8-column fields, each right-aligned.
//
// Owns the output and the temporary file. State is reset by Start; entities outside
// Start..Finish are not written. Directory entry numbers are 1, 3, 5, ...
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/cad_output_file.h"
#include "graphics/cad_device.h"

namespace vrk1 {

struct Settings;

// The date of the Global section.
struct IgesDate {
  int year = 2000, month = 1, day = 1;
};

// A parameter record cut into P line pieces of at most 64 characters, each ending with
// its last comma before column 64 where it has one.
std::vector<std::string> SplitParameterRecord(std::string_view record);

// IGES colour number of a CAD colour number; numbers outside 0..15 have none (0).
int IgesColour(int cadColour);

class IgesWriter {
 public:
  // Receives the remarks of the writer ("Blockname ... not found !").
  using RemarkSink = std::function<void(std::string_view)>;

  static constexpr int kBlockTableSize = 256;
  static constexpr std::size_t kBlockNameLength = 8;

  IgesWriter(const Settings& settings, RemarkSink remark);

  // Creates the output and the temporary parameter file; an I/O result code.
  [[nodiscard]] int Create(const std::string& outputPath, const std::string& tempPath);
  // Resets the state and writes the Start and Global sections. fileName is the output
  // name without folder and extension.
  void Start(std::string_view fileName, double maxCoordinate, const IgesDate& date);
  void Pen(int pen);

  void Line(double x1, double y1, double x2, double y2);
  void Circle(double x, double y, double r);
  void Arc(double xc, double yc, double xStart, double yStart, double xEnd, double yEnd);
  void Text(std::string_view text, double x, double y, const CadTextState& style);
  // Corners in DXF order (the third and fourth crossed).
  void Solid(const std::array<double, 8>& corners);
  void Insert(std::string_view blockName, double x, double y, double angleDeg);

  // Entities between BeginBlock and EndBlock make up a block that Insert can place.
  void BeginBlock(std::string_view name);
  void EndBlock();

  // Appends the parameter lines and the Terminate line, closes both files and deletes
  // the temporary one; the first I/O error of the whole file, or 0.
  [[nodiscard]] int Finish();

  int DirectoryEntry() const { return directoryEntry_; }

 private:
  struct Block {
    int32_t firstEntry = 0;  // directory entry of the block's first entity
    int32_t definition = 0;  // directory entry of its subfigure definition (308)
    std::string name = "12345678";
    std::vector<int32_t> members;  // directory entries of its entities
  };
  // The directory entry fields that differ between entities.
  struct EntityKind {
    int type = 0;
    std::string form;          // "" for none
    std::string matrix;        // transformation matrix field
    bool subordinate = false;  // status 00010000
  };

  void SectionLine(std::string_view data, char section, int32_t& counter);
  void GlobalItem(std::string_view item);
  // Writes the parameter lines of the pieces and the two D lines; returns the entity's
  // directory entry number.
  int32_t Entity(const EntityKind& kind, const std::vector<std::string>& pieces);
  // Numbers not fit for a file (WritableNumber) keep the drawing from being put in place.
  std::string Real(double x);
  std::string Real6(double x);

  const Settings& settings_;
  RemarkSink remark_;
  CadOutputFile out_;
  CadOutputFile temp_;
  std::string tempPath_;
  bool started_ = false;  // between Start and Finish

  int32_t sCount_ = 0, gCount_ = 0, dCount_ = 0, pCount_ = 0;
  int32_t directoryEntry_ = -1;  // of the last entity
  int32_t nextParameterLine_ = 1;
  int colour_ = 0;
  int lineFont_ = 1;
  bool blockMode_ = false;
  std::array<Block, kBlockTableSize> blocks_;
  int nextBlock_ = 0;  // the entry BeginBlock fills
};

}  // namespace vrk1
