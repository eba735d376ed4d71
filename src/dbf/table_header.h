#pragma once
// The header of a dBASE table file in its three layouts. All integers little-endian.
//
// dBASE III layout (version 0x03 family), 32-byte prolog:
//   0  version (1)          1  year - 1900 (1)     2  month (1)      3  day (1)
//   4  record count (4)     8  header length (2)   10 record length (2)
//   12 reserved (20): zero on creation; 16..27 kept as other writers left them
//   32 field descriptors, 32 bytes each:
//        0 name (11, 0x00-padded)  11 type letter (1)  16 length (1)  17 decimals (1)
//   then the terminator 0x0D.
// Extended layout (0x04, 0x8C): the 32-byte prolog, a 32-byte language-driver name and
//   4 reserved bytes (68 in all), then 48-byte descriptors:
//        0 name (11)  32 type letter (1)  33 length (1)  34 decimals (1)
//   then the terminator; header length = 48 n + 69.
// Old layout (0x02), read and updated only, always 521 bytes:
//   0 version (1)  1 record count (2)  3 month (1)  4 day (1)  5 year - 1900 (1)
//   6 record length (2)  8 32 descriptors of 16 bytes:
//        0 name (11)  11 type letter (1)  12 length (1)  15 decimals (1)
//   520 terminator.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/platform/file_system.h"

namespace vrk1::dbf {

namespace layout {
constexpr size_t kVersion = 0;
constexpr size_t kYear = 1;
constexpr size_t kMonth = 2;
constexpr size_t kDay = 3;
constexpr size_t kRecordCount = 4;
constexpr size_t kHeaderLength = 8;
constexpr size_t kRecordLength = 10;
constexpr size_t kKeptBegin = 16;  // bytes 16..27 survive every header rewrite
constexpr size_t kKeptEnd = 28;
constexpr size_t kPrologSize = 32;

constexpr size_t kNameSize = 11;
constexpr size_t kMaxNameLength = 10;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kDescType = 11;
constexpr size_t kDescLength = 16;
constexpr size_t kDescDecimals = 17;

constexpr size_t kExtendedPrologSize = 68;
constexpr size_t kLanguageDriver = 32;
constexpr size_t kLanguageDriverSize = 32;
constexpr size_t kExtendedDescriptorSize = 48;
constexpr size_t kExtDescType = 32;
constexpr size_t kExtDescLength = 33;
constexpr size_t kExtDescDecimals = 34;
constexpr char kLanguageDriverName[] = "DBWINWE0";

constexpr size_t kOldPrologSize = 8;
constexpr size_t kOldRecordCount = 1;
constexpr size_t kOldMonth = 3;
constexpr size_t kOldDay = 4;
constexpr size_t kOldYear = 5;
constexpr size_t kOldRecordLength = 6;
constexpr size_t kOldDescriptorSize = 16;
constexpr size_t kOldDescType = 11;
constexpr size_t kOldDescLength = 12;
constexpr size_t kOldDescDecimals = 15;
constexpr size_t kOldFieldSlots = 32;
constexpr size_t kOldHeaderLength = 521;

constexpr uint8_t kTerminator = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr char kDeleted = '*';
constexpr char kLive = ' ';
constexpr int kMaxFields = 255;
}  // namespace layout

enum class Layout { Base, Extended, Old };

bool IsAcceptedVersion(uint8_t version);
bool VersionHasMemo(uint8_t version);
Layout LayoutOf(uint8_t version);

// One field as the table stores it; offset is its first byte within the record.
struct FieldDef {
  std::string name;  // upper case, up to 10 characters
  char type = 'C';   // C, D, F, L, M, N (B, G, P read as M)
  int length = 0;
  int decimals = 0;
  int offset = 0;
};

// A field as a caller declares it for a new table.
struct FieldSpec {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

struct TableHeader {
  Layout layout = Layout::Base;
  uint8_t version = 0x03;
  std::array<uint8_t, layout::kPrologSize> prolog{};  // the prolog as last read or written
  std::string lastUpdate;                             // YYYYMMDD
  uint32_t recordCount = 0;
  uint32_t headerLength = 0;
  uint32_t recordLength = 0;
  std::vector<FieldDef> fields;
};

// A reason the header was refused: the engine code and the detail text.
struct HeaderProblem {
  int code = 0;
  std::string detail;
};

// Reads and checks the header of an open table. name is used in the detail texts.
std::optional<TableHeader> ReadTableHeader(const platform::File& file, const std::string& name,
                                           HeaderProblem* problem);

// Builds the complete header of a new table (terminator included) from checked
// definitions; nothing and *problem set when a definition is invalid.
std::optional<std::vector<uint8_t>> BuildTableHeader(const std::vector<FieldSpec>& fieldSpecs,
                                                     uint8_t settingVersion,
                                                     HeaderProblem* problem);

// Writes date and record count into the prolog bytes of the layout.
void StampProlog(TableHeader& header, int year, int month, int day);
// Bytes of the prolog that a header update writes: 32, or 8 for the old layout.
size_t PrologWriteSize(Layout layout);
// Record count as stored in prolog bytes of the layout.
uint32_t PrologRecordCount(Layout layout, const uint8_t* prolog);

}  // namespace vrk1::dbf
