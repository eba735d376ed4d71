#pragma once
// Index entries grouped by key, for keys that repeat over a whole table (a type number, a
// name that thousands of materials share). Each key is kept once, with the record numbers
// of its entries as rising differences of a byte or two each; putting the entries in
// order then takes sorting the keys alone, and no runs, no spill and no merge.
//
// Entries are a sortable key of the length given and a big-endian record number (the
// form of the key sorter's pools). Owns the keys and the record numbers. Taking an entry
// fails, and the groups stay as they were, when it would be the key one past the most
// keys given, would pass the memory given, or when its record number is not above the
// last of its key: a scan gives record numbers rising, and a caller that does not gets
// a refusal, never a wrong order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vrk1::dbf {

class KeyGroups {
 public:
  KeyGroups(size_t keyLength, size_t mostKeys);

  // False when the entry cannot be taken (see above); memory bounds Bytes().
  [[nodiscard]] bool Add(const uint8_t* entry, size_t memory);
  // Every entry taken, by key and then record number, in the form taken, to each until it
  // answers false: false then.
  bool ForEachInOrder(const std::function<bool(const uint8_t* entry)>& each) const;

  size_t Entries() const { return entries_; }
  // Memory held for keys and record numbers.
  size_t Bytes() const { return bytes_; }

 private:
  // A group is made with its first entry.
  struct Group {
    std::vector<uint8_t> steps;  // differences between record numbers, seven bits a byte
    uint32_t last = 0;           // the record number of the group's last entry
  };

  const uint8_t* KeyOf(uint32_t group) const { return keys_.data() + group * keyLength_; }
  // The slot of the entry's key: the key's, or the free one where it would go.
  size_t SlotOf(const uint8_t* entry) const;

  size_t keyLength_;
  size_t mostKeys_;
  std::vector<uint32_t> slots_;  // open hash of groups by key; kFree where none
  std::vector<uint8_t> keys_;    // group after group
  std::vector<Group> groups_;
  size_t entries_ = 0;
  size_t bytes_ = 0;
};

}  // namespace vrk1::dbf
