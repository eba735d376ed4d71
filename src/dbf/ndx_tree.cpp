// Keeping an index current: inserting and removing keys with node splits.
#include <cstring>
#include <vector>

#include "dbf/byte_order.h"
#include "dbf/ndx_file.h"
#include "dbf/record_codec.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

void PutEntry(uint8_t* entry, uint32_t child, uint32_t recNo, std::string_view key, int entrySize) {
  std::memset(entry, 0, static_cast<size_t>(entrySize));
  for (int i = 0; i < 4; ++i) {
    entry[ndx::kEntryChild + i] = static_cast<uint8_t>(child >> (8 * i));
    entry[ndx::kEntryRecord + i] = static_cast<uint8_t>(recNo >> (8 * i));
  }
  std::memcpy(entry + ndx::kEntryKey, key.data(), key.size());
}

}  // namespace

bool NdxFile::Insert(std::string_view key, uint32_t recNo) {
  return Write([&](bool& wrote) {
    const uint32_t blocks = header_.blocks;
    const uint32_t root = header_.root;
    bool ok = true;
    if (header_.unique) {
      ok = SeekUnlocked(key, key.size());
      if (ok && Matches(key, key.size())) {
        wrote = false;
        return true;
      }
    }
    // The insertion point is where the descent ends, before any stepping.
    ok = ok && Locate(key, key.size(), true);
    ok = ok && InsertAt(key, recNo);
    if (ok && (header_.blocks != blocks || header_.root != root)) ok = WriteHeaderBlock();
    eof_ = true;  // the position is gone; the caller seeks again when it needs one
    trail_.clear();
    return ok;
  });
}

bool NdxFile::InsertAt(std::string_view key, uint32_t recNo) {
  const Step leaf = trail_.back();
  const uint8_t* data = ReadNode(leaf.block);
  if (data == nullptr) return false;
  const int es = header_.entrySize;
  const int count = static_cast<int>(NdxNode{const_cast<uint8_t*>(data), es}.Count());
  if (leaf.index > count) return Damaged(Oem("Index-Datei beschädigt. ") + " [AppendNewKey]");
  // All entries with the new one in place, in a buffer one entry larger than a node.
  std::vector<uint8_t> wide(ndx::kBlockSize + static_cast<size_t>(es), 0);
  std::memcpy(wide.data(), data, ndx::kBlockSize);
  NdxNode all{wide.data(), es};
  std::memmove(all.Entry(leaf.index + 1), all.Entry(leaf.index),
               static_cast<size_t>(count - leaf.index) * es);
  PutEntry(all.Entry(leaf.index), 0, recNo, key, es);
  const int total = count + 1;
  Block out{};
  NdxNode node{out.data(), es};
  if (total <= header_.keysPerNode) {
    node.SetCount(static_cast<uint32_t>(total));
    std::memcpy(node.Entry(0), all.Entry(0), static_cast<size_t>(total) * es);
    return WriteNode(leaf.block, out.data());
  }
  // Split: the left half goes to a new block, the right half stays.
  const int left = total / 2;
  const uint32_t leftBlock = AllocateBlock();
  node.SetCount(static_cast<uint32_t>(left));
  std::memcpy(node.Entry(0), all.Entry(0), static_cast<size_t>(left) * es);
  if (!WriteNode(leftBlock, out.data())) return false;
  out.fill(0);
  node.SetCount(static_cast<uint32_t>(total - left));
  std::memcpy(node.Entry(0), all.Entry(left), static_cast<size_t>(total - left) * es);
  if (!WriteNode(leaf.block, out.data())) return false;
  std::vector<uint8_t> separator(all.Entry(left - 1), all.Entry(left));
  return AddToParent(trail_.size() - 1, leftBlock, separator.data());
}

// level: the trail index of the node that was split (its parent is level - 1).
bool NdxFile::AddToParent(size_t level, uint32_t leftBlock, const uint8_t* separator) {
  const int es = header_.entrySize;
  const std::string_view sepKey(reinterpret_cast<const char*>(separator + ndx::kEntryKey),
                                static_cast<size_t>(header_.keyLength));
  Block out{};
  NdxNode node{out.data(), es};
  if (level == 0) {
    // The root was split: a new root over the two halves.
    const uint32_t newRoot = AllocateBlock();
    node.SetCount(1);
    PutEntry(node.Entry(0), leftBlock, 0, sepKey, es);
    node.SetChild(1, trail_[0].block);
    header_.root = newRoot;
    return WriteNode(newRoot, out.data());
  }
  const Step parent = trail_[level - 1];
  const uint8_t* data = ReadNode(parent.block);
  if (data == nullptr) return false;
  const int count = static_cast<int>(NdxNode{const_cast<uint8_t*>(data), es}.Count());
  std::vector<uint8_t> wide(ndx::kBlockSize + static_cast<size_t>(es), 0);
  std::memcpy(wide.data(), data, ndx::kBlockSize);
  NdxNode all{wide.data(), es};
  // Entries from the split child's position on, and the last child pointer, move right.
  std::memmove(all.Entry(parent.index + 1), all.Entry(parent.index),
               static_cast<size_t>(count - parent.index) * es + 4);
  PutEntry(all.Entry(parent.index), leftBlock, 0, sepKey, es);
  const int total = count + 1;
  if (total <= header_.keysPerNode) {
    all.SetCount(static_cast<uint32_t>(total));
    return WriteNode(parent.block, wide.data());
  }
  // Split an interior node of total entries: entries 0..half-2 and the child of entry
  // half-1 go left, entry half-1 moves up, the rest stays.
  const int half = total / 2;
  const uint32_t newLeft = AllocateBlock();
  node.SetCount(static_cast<uint32_t>(half - 1));
  std::memcpy(node.Entry(0), all.Entry(0), static_cast<size_t>(half) * es);
  std::memset(node.Entry(half - 1) + 4, 0, static_cast<size_t>(es) - 4);
  if (!WriteNode(newLeft, out.data())) return false;
  std::vector<uint8_t> up(all.Entry(half - 1), all.Entry(half));
  out.fill(0);
  node.SetCount(static_cast<uint32_t>(total - half));
  std::memcpy(node.Entry(0), all.Entry(half), static_cast<size_t>(total - half) * es + 4);
  if (!WriteNode(parent.block, out.data())) return false;
  return AddToParent(level - 1, newLeft, up.data());
}

bool NdxFile::Remove(std::string_view key, uint32_t recNo, const char* tag) {
  return Write([&](bool& wrote) {
    const uint32_t root = header_.root;
    bool ok = SeekRecord(key, recNo);
    if (ok && (eof_ || recNo_ != recNo || !Matches(key, key.size()))) {
      wrote = false;
      if (header_.unique) return true;  // the record was never indexed
      const std::string shown =
          key_.Numeric() ? std::to_string(KeyNumber(reinterpret_cast<const uint8_t*>(key.data())))
                         : std::string(key);
      // The record's key was never put in: the index is older than the record.
      engine_->errors.Report(code::kStaleIndex, Oem("Datensatz mit Schlüssel: \"") + shown +
                                                    "\" nicht im Index: " + path_ + ". " + tag);
      return false;
    }
    ok = ok && RemoveAt();
    if (ok && header_.root != root) ok = WriteHeaderBlock();
    eof_ = true;
    trail_.clear();
    return ok;
  });
}

bool NdxFile::RemoveAt() {
  const int es = header_.entrySize;
  const Step leaf = trail_.back();
  const uint8_t* data = ReadNode(leaf.block);
  if (data == nullptr) return false;
  Block out{};
  std::memcpy(out.data(), data, ndx::kBlockSize);
  NdxNode node{out.data(), es};
  const int count = static_cast<int>(node.Count());
  std::memmove(node.Entry(leaf.index), node.Entry(leaf.index + 1),
               static_cast<size_t>(count - leaf.index - 1) * es);
  std::memset(node.Entry(count - 1), 0, static_cast<size_t>(es));
  node.SetCount(static_cast<uint32_t>(count - 1));
  if (count > 1 || trail_.size() == 1) return WriteNode(leaf.block, out.data());
  // The leaf ran empty: take it out of its parent (its block is left unused).
  const Step parent = trail_[trail_.size() - 2];
  data = ReadNode(parent.block);
  if (data == nullptr) return false;
  std::memcpy(out.data(), data, ndx::kBlockSize);
  const int parentCount = static_cast<int>(node.Count());
  if (parentCount == 0) return WriteNode(leaf.block, out.data());  // foreign files only
  if (parent.index < parentCount) {
    std::memmove(node.Entry(parent.index), node.Entry(parent.index + 1),
                 static_cast<size_t>(parentCount - parent.index - 1) * es + 4);
  }
  // Removing the last child makes the child of the last entry the last child.
  std::memset(node.Entry(parentCount - 1) + 4, 0, static_cast<size_t>(es) - 4);
  std::memset(node.Entry(parentCount), 0, 4);
  node.SetCount(static_cast<uint32_t>(parentCount - 1));
  if (parentCount - 1 > 0) return WriteNode(parent.block, out.data());
  // One child left: it takes the parent's place.
  const uint32_t only = node.Child(0);
  if (trail_.size() == 2) {
    header_.root = only;
    return true;
  }
  const Step grand = trail_[trail_.size() - 3];
  data = ReadNode(grand.block);
  if (data == nullptr) return false;
  std::memcpy(out.data(), data, ndx::kBlockSize);
  node.SetChild(grand.index, only);
  return WriteNode(grand.block, out.data());
}

}  // namespace vrk1::dbf
