// Index entries grouped by key (ndx_key_groups.h).
#include "dbf/ndx_key_groups.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

#include "dbf/byte_order.h"

namespace vrk1::dbf {
namespace {

constexpr uint32_t kFree = UINT32_MAX;
constexpr size_t kLongestStep = 5;  // a 32-bit difference in bytes of seven bits
constexpr uint8_t kMoreBytes = 0x80;
constexpr uint8_t kStepBits = 0x7F;

}  // namespace

KeyGroups::KeyGroups(size_t keyLength, size_t mostKeys)
    : keyLength_(keyLength), mostKeys_(mostKeys) {
  size_t slots = 1;
  while (slots < 2 * mostKeys) slots <<= 1;
  slots_.assign(slots, kFree);
  bytes_ = slots * sizeof(uint32_t);
}

size_t KeyGroups::SlotOf(const uint8_t* entry) const {
  const size_t mask = slots_.size() - 1;
  size_t slot =
      std::hash<std::string_view>{}({reinterpret_cast<const char*>(entry), keyLength_}) & mask;
  while (slots_[slot] != kFree && std::memcmp(KeyOf(slots_[slot]), entry, keyLength_) != 0) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

bool KeyGroups::Add(const uint8_t* entry, size_t memory) {
  const size_t slot = SlotOf(entry);
  const bool fresh = slots_[slot] == kFree;
  const uint32_t recNo = GetBe32(entry + keyLength_);
  if (fresh ? groups_.size() == mostKeys_ : recNo <= groups_[slots_[slot]].last) return false;
  // Everything is checked before anything changes: a refused entry leaves no trace.
  const size_t used = fresh ? 0 : groups_[slots_[slot]].steps.size();
  const size_t room = fresh ? 0 : groups_[slots_[slot]].steps.capacity();
  const size_t grow = used + kLongestStep > room ? std::max<size_t>(room, 16) : 0;
  const size_t more = grow + (fresh ? keyLength_ + sizeof(Group) : 0);
  if (bytes_ + more > memory) return false;
  if (fresh) {
    slots_[slot] = static_cast<uint32_t>(groups_.size());
    keys_.insert(keys_.end(), entry, entry + keyLength_);
    groups_.emplace_back();
  }
  Group& group = groups_[slots_[slot]];
  if (grow > 0) group.steps.reserve(room + grow);
  bytes_ += more;
  uint32_t step = recNo - group.last;  // from 0 for a group's first entry
  while (step >= kMoreBytes) {
    group.steps.push_back(static_cast<uint8_t>(step | kMoreBytes));
    step >>= 7;
  }
  group.steps.push_back(static_cast<uint8_t>(step));
  group.last = recNo;
  ++entries_;
  return true;
}

bool KeyGroups::ForEachInOrder(const std::function<bool(const uint8_t* entry)>& each) const {
  std::vector<uint32_t> order(groups_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    return std::memcmp(KeyOf(a), KeyOf(b), keyLength_) < 0;
  });
  std::vector<uint8_t> entry(keyLength_ + 4);
  for (const uint32_t g : order) {
    std::memcpy(entry.data(), KeyOf(g), keyLength_);
    uint32_t recNo = 0;
    const std::vector<uint8_t>& steps = groups_[g].steps;
    for (size_t at = 0; at < steps.size();) {
      uint32_t step = 0;
      for (int shift = 0;; shift += 7) {
        const uint8_t byte = steps[at++];
        step |= static_cast<uint32_t>(byte & kStepBits) << shift;
        if ((byte & kMoreBytes) == 0) break;
      }
      recNo += step;
      PutBe32(entry.data() + keyLength_, recNo);
      if (!each(entry.data())) return false;
    }
  }
  return true;
}

}  // namespace vrk1::dbf
