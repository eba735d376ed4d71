#pragma once
// The single-index dBASE III index file (.ndx): 512-byte blocks, block n at n * 512.
// Block 0 is the header, every other block a node of a B-tree. Integers little-endian.
//
// Header block:
//   0   root node block number (4)
//   4   block count = next free block number (4)
//   8   reserved, 0 (1)
//   9   key type letter "C", "N", "F" or "D" (1)
//   10  reserved, 0 (2)
//   12  key length in bytes (2)
//   14  keys per node = 504 div entry size (2)
//   16  key class: 0 character keys, 1 numeric and date keys (2)
//   18  entry size = 8 + key length, rounded up to a multiple of 4 (2)
//   20  reserved, 0 (3)
//   23  unique flag: 1 when only the first record of each key value is indexed (1)
//   24  key expression, 0x00-terminated, at most 100 characters (101); empty for indexes
//       built by a key maker
//   488 bitwise complement of the record count at 492 (4)
//   492 record count of the table when the header was last written (4)
//   496 table name, 0x00-terminated (16)
//   everything else 0.
// Node block:
//   0   key count (4)
//   4   entries of entry size bytes:
//         0 left child block (4), 0 in leaves
//         4 record number (4)
//         8 key (key length, 0x00-padded to the entry size)
//   In interior nodes one more child block number (4) follows the last entry; it leads to
//   the keys greater than all keys of the node. Each entry's key is the greatest key of
//   the subtree its child leads to.
// Keys: character keys are compared byte by byte; numeric and date keys are 8-byte IEEE
// doubles (dates as day numbers) compared as numbers.
#include <cstdint>
#include <optional>
#include <string>

#include "dbf/byte_order.h"

namespace vrk1::dbf {

namespace ndx {
constexpr size_t kBlockSize = 512;
constexpr size_t kRoot = 0;
constexpr size_t kBlockCount = 4;
constexpr size_t kKeyType = 9;
constexpr size_t kKeyLength = 12;
constexpr size_t kKeysPerNode = 14;
constexpr size_t kKeyClass = 16;
constexpr size_t kEntrySize = 18;
constexpr size_t kUnique = 23;
constexpr size_t kExpression = 24;
constexpr size_t kMaxExpression = 100;
constexpr size_t kCountComplement = 488;
constexpr size_t kRecordCount = 492;
constexpr size_t kTableName = 496;
constexpr size_t kTableNameSize = 16;

constexpr size_t kNodeCount = 0;
constexpr size_t kNodeEntries = 4;
constexpr size_t kEntryChild = 0;
constexpr size_t kEntryRecord = 4;
constexpr size_t kEntryKey = 8;
constexpr size_t kNodeRoom = 504;  // bytes for entries: the block less count and last child

constexpr int kMinKeyLength = 1;
constexpr int kMaxKeyLength = 100;
constexpr int kNumericKeyLength = 8;
}  // namespace ndx

struct NdxHeader {
  uint32_t root = 1;
  uint32_t blocks = 2;
  char keyType = 'C';
  int keyLength = 0;
  int keysPerNode = 0;
  int keyClass = 0;
  int entrySize = 0;
  bool unique = false;
  std::string expression;
  uint32_t recordCount = 0;
  bool recordCountValid = false;  // the complement at 488 matches
  std::string tableName;
};

// The fields of a node block. Entry i of an interior node with count entries has its
// child at Child(i); Child(count) is the last child.
struct NdxNode {
  uint8_t* data;
  int entrySize;

  uint32_t Count() const { return GetLe32(data + ndx::kNodeCount); }
  void SetCount(uint32_t count) { PutLe32(data + ndx::kNodeCount, count); }
  uint8_t* Entry(int i) const {
    return data + ndx::kNodeEntries + static_cast<size_t>(i) * entrySize;
  }
  uint32_t Child(int i) const { return GetLe32(Entry(i) + ndx::kEntryChild); }
  void SetChild(int i, uint32_t block) { PutLe32(Entry(i) + ndx::kEntryChild, block); }
  uint32_t RecNo(int i) const { return GetLe32(Entry(i) + ndx::kEntryRecord); }
  uint8_t* Key(int i) const { return Entry(i) + ndx::kEntryKey; }
  bool Leaf() const { return Child(0) == 0; }
};

// Entry size and keys per node of a key length.
int NdxEntrySize(int keyLength);
int NdxKeysPerNode(int keyLength);
// A header for a new index of that key type and length.
NdxHeader MakeNdxHeader(char keyType, int keyLength, bool unique, std::string expression);

// Reads block 0; nothing when its structure is damaged (sizes that do not fit together,
// an unknown key type, a root outside the file).
std::optional<NdxHeader> ParseNdxHeader(const uint8_t* block);
void WriteNdxHeader(const NdxHeader& header, uint8_t* block);

}  // namespace vrk1::dbf
