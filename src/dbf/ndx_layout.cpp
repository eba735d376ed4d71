#include "dbf/ndx_layout.h"

#include <cstring>

#include "dbf/byte_order.h"

namespace vrk1::dbf {

int NdxEntrySize(int keyLength) {
  return (ndx::kEntryKey + keyLength + 3) / 4 * 4;
}

int NdxKeysPerNode(int keyLength) {
  return static_cast<int>(ndx::kNodeRoom) / NdxEntrySize(keyLength);
}

NdxHeader MakeNdxHeader(char keyType, int keyLength, bool unique, std::string expression) {
  NdxHeader header;
  header.keyType = keyType;
  header.keyLength = keyLength;
  header.keysPerNode = NdxKeysPerNode(keyLength);
  header.keyClass = keyType == 'C' ? 0 : 1;
  header.entrySize = NdxEntrySize(keyLength);
  header.unique = unique;
  header.expression = std::move(expression);
  return header;
}

std::optional<NdxHeader> ParseNdxHeader(const uint8_t* block) {
  NdxHeader header;
  header.root = GetLe32(block + ndx::kRoot);
  header.blocks = GetLe32(block + ndx::kBlockCount);
  header.keyType = static_cast<char>(block[ndx::kKeyType]);
  header.keyLength = static_cast<int>(GetLe16(block + ndx::kKeyLength));
  header.keysPerNode = static_cast<int>(GetLe16(block + ndx::kKeysPerNode));
  header.keyClass = static_cast<int>(GetLe16(block + ndx::kKeyClass));
  header.entrySize = static_cast<int>(GetLe16(block + ndx::kEntrySize));
  header.unique = block[ndx::kUnique] != 0;
  const char* expression = reinterpret_cast<const char*>(block + ndx::kExpression);
  header.expression.assign(expression, strnlen(expression, ndx::kMaxExpression + 1));
  header.recordCount = GetLe32(block + ndx::kRecordCount);
  header.recordCountValid = GetLe32(block + ndx::kCountComplement) == ~header.recordCount;
  const char* table = reinterpret_cast<const char*>(block + ndx::kTableName);
  header.tableName.assign(table, strnlen(table, ndx::kTableNameSize));

  const bool numeric = header.keyType == 'N' || header.keyType == 'F' || header.keyType == 'D';
  if (header.keyType != 'C' && !numeric) return std::nullopt;
  if (header.keyLength < ndx::kMinKeyLength || header.keyLength > ndx::kMaxKeyLength) {
    return std::nullopt;
  }
  if (numeric && header.keyLength != ndx::kNumericKeyLength) return std::nullopt;
  // Other writers pad the entry differently or store the class of numeric keys as 0; the
  // tree can be read whenever the entry holds the key and the keys fit into a node.
  if (header.entrySize < static_cast<int>(ndx::kEntryKey) + header.keyLength ||
      header.keysPerNode < 1 ||
      int64_t{header.keysPerNode} * header.entrySize > static_cast<int64_t>(ndx::kNodeRoom)) {
    return std::nullopt;
  }
  if (header.expression.size() > ndx::kMaxExpression) return std::nullopt;
  if (header.blocks < 2 || header.root < 1 || header.root >= header.blocks) return std::nullopt;
  return header;
}

void WriteNdxHeader(const NdxHeader& header, uint8_t* block) {
  std::memset(block, 0, ndx::kBlockSize);
  PutLe32(block + ndx::kRoot, header.root);
  PutLe32(block + ndx::kBlockCount, header.blocks);
  block[ndx::kKeyType] = static_cast<uint8_t>(header.keyType);
  PutLe16(block + ndx::kKeyLength, static_cast<uint32_t>(header.keyLength));
  PutLe16(block + ndx::kKeysPerNode, static_cast<uint32_t>(header.keysPerNode));
  PutLe16(block + ndx::kKeyClass, static_cast<uint32_t>(header.keyClass));
  PutLe16(block + ndx::kEntrySize, static_cast<uint32_t>(header.entrySize));
  block[ndx::kUnique] = header.unique ? 1 : 0;
  std::memcpy(block + ndx::kExpression, header.expression.data(),
              std::min(header.expression.size(), ndx::kMaxExpression));
  PutLe32(block + ndx::kCountComplement, ~header.recordCount);
  PutLe32(block + ndx::kRecordCount, header.recordCount);
  std::memcpy(block + ndx::kTableName, header.tableName.data(),
              std::min(header.tableName.size(), ndx::kTableNameSize - 1));
}

}  // namespace vrk1::dbf
