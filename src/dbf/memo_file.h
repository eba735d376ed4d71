#pragma once
// Memo files: texts of memo fields stored outside the table in blocks. The record holds
// the number of the first block; block 0 is the file header.
//
// dBASE III (.dbt, tables 0x83): 512-byte header, 0 next free block (4, LE), the rest
//   zero, then an end marker 0x1A at 512 in a new file (513 bytes). Entries have no
//   header and end with 0x1A 0x1A.
// dBASE IV (.dbt, tables 0x8B, 0x8C): 24-byte header,
//   0 next free block (4, LE)   4 zero (4)   8 table base name (8, 0x00-padded)
//   16 zero (2)   18 0x0102 (2, LE)   20 block size (2, LE)   22 zero (2)
//   Entries: 0xFF 0xFF 0x08 0x00, length including these 8 bytes (4, LE), text.
// FoxPro (.fpt, tables 0xF5): 512-byte header,
//   0 next free block (4, BE)   4 zero (2)   6 block size (2, BE)   rest zero.
//   Entries: type 1 = text (4, BE), text length (4, BE), text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_errors.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {

namespace memo_layout {
constexpr size_t kNextFree = 0;
constexpr size_t kDbt3HeaderSize = 512;
constexpr size_t kDbt3CreatedSize = 513;
constexpr size_t kDbt4HeaderSize = 24;
constexpr size_t kDbt4Name = 8;
constexpr size_t kDbt4NameSize = 8;
constexpr size_t kDbt4Marker = 18;
constexpr uint16_t kDbt4MarkerValue = 0x0102;
constexpr size_t kDbt4BlockSize = 20;
constexpr size_t kFptHeaderSize = 512;
constexpr size_t kFptBlockSize = 6;
constexpr size_t kEntryHeaderSize = 8;
constexpr uint8_t kDbt4EntryMark[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr size_t kEntryLength = 4;
constexpr uint32_t kFptTextType = 1;
constexpr uint8_t kEndMarker = 0x1A;
// Appenders serialise on one byte far beyond any memo data.
constexpr uint64_t kLockOffset = 0x40000000;
}  // namespace memo_layout

enum class MemoKind { Dbt3, Dbt4, Fpt };

// The memo kind of a table: by its version byte when that is a memo version, else by the
// engine's table-version setting.
MemoKind MemoKindFor(uint8_t tableVersion, uint8_t settingVersion);
// "dbt" or "fpt" (memo files are created in lower case).
const char* MemoExtension(MemoKind kind);

// An open memo file. Move-only; owns its descriptor.
class MemoFile {
 public:
  // The bytes of an empty memo file.
  static std::vector<uint8_t> EmptyHeader(MemoKind kind, int blockSize,
                                          const std::string& tableBaseName);
  // Creates an empty memo file, in place of one there whole or not at all; reports with
  // "[" + callerTag + "]".
  [[nodiscard]] static bool Create(ErrorReporter& errors, platform::FileSystem& files,
                                   const std::string& path, MemoKind kind, int blockSize,
                                   const std::string& tableBaseName, const std::string& callerTag);
  static std::optional<MemoFile> Open(ErrorReporter& errors, platform::FileSystem& files,
                                      const std::string& path, MemoKind kind, int defaultBlockSize,
                                      bool readOnly);

  // The text of the entry at block (raw file bytes); block 0 is an empty text. recordNo
  // goes into the detail text of errors.
  std::optional<std::string> Read(int64_t block, uint32_t recordNo) const;
  // The same text handed over a piece of at most kPieceBytes at a time, for texts too large
  // to hold whole; false after a report, or when piece answers false (it reported why).
  static constexpr size_t kPieceBytes = size_t{1} << 20;
  [[nodiscard]] bool ReadInPieces(int64_t block, uint32_t recordNo,
                                  const std::function<bool(std::string_view)>& piece) const;
  // Appends a new entry and returns its block number. Refused (1017) when another program
  // has put a new file in the memo file's place: the entry would be lost with the old one.
  std::optional<int64_t> Append(std::string_view text);

  MemoKind Kind() const { return kind_; }
  int BlockSize() const { return blockSize_; }
  const std::string& Path() const { return path_; }

 private:
  MemoFile(ErrorReporter& errors, platform::FileSystem& files, std::unique_ptr<platform::File> file,
           std::string path, MemoKind kind, int blockSize)
      : errors_(&errors),
        files_(&files),
        file_(std::move(file)),
        path_(std::move(path)),
        kind_(kind),
        blockSize_(blockSize) {}
  std::optional<int64_t> AppendLocked(std::string_view text);

  ErrorReporter* errors_;
  platform::FileSystem* files_;  // asked whether the name still leads to file_
  std::unique_ptr<platform::File> file_;
  std::string path_;
  MemoKind kind_;
  int blockSize_;
};

}  // namespace vrk1::dbf
