#pragma once
// Tables and walks for the index tests.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"

namespace vrk1::dbf::testing {

// A table of NAME C(10), QTY N(8,0), BORN D with count records whose values follow a
// scrambled sequence, so keys arrive in no order and repeat.
inline std::string NameOf(uint32_t i) {
  return "K" + std::to_string((i * 7919u) % 1009u);
}
inline int64_t QtyOf(uint32_t i) {
  return static_cast<int64_t>((i * 104729u) % 2003u) - 1000;
}
inline std::string BornOf(uint32_t i) {
  const uint32_t day = 1 + (i * 31u) % 28u;
  const uint32_t month = 1 + (i * 7u) % 12u;
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u", day, month, 1950 + (i % 70u));
  return text;
}

inline void FillRecord(TableFile& table, uint32_t i) {
  RecordValues values;
  values.fields.resize(3);
  values.fields[0].text = NameOf(i);
  values.fields[1].integer = QtyOf(i);
  values.fields[2].text = BornOf(i);
  table.Pack(values);
}

inline void MakePeopleTable(EngineContext& engine, const std::string& path, uint32_t count) {
  ASSERT_TRUE(TableFile::Create(engine, path,
                                {{"NAME", 'C', 10, 0}, {"QTY", 'N', 8, 0}, {"BORN", 'D', 8, 0}}));
  std::optional<TableFile> table = TableFile::Open(engine, path, {true});
  ASSERT_TRUE(table);
  for (uint32_t i = 1; i <= count; ++i) {
    FillRecord(*table, i);
    ASSERT_TRUE(table->AppendRecord());
  }
  ASSERT_TRUE(table->Close());
}

// The (key, record) pairs of an index in its order.
inline std::vector<std::pair<std::string, uint32_t>> Walk(NdxFile& index) {
  std::vector<std::pair<std::string, uint32_t>> entries;
  EXPECT_TRUE(index.First());
  while (!index.Eof()) {
    entries.emplace_back(index.CurrentKey(), index.RecNo());
    EXPECT_TRUE(index.Next());
  }
  return entries;
}

// What the index must hold: every record's key in (key, record) order; numbers compare
// as numbers.
inline std::vector<std::pair<std::string, uint32_t>> Expected(NdxFile& index, TableFile& table,
                                                              bool unique = false) {
  std::vector<std::pair<std::string, uint32_t>> entries;
  for (uint32_t n = 1; n <= table.RecordCount(); ++n) {
    EXPECT_TRUE(table.ReadRecord(n));
    std::string key;
    EXPECT_TRUE(index.KeyOf(&key));
    entries.emplace_back(key, n);
  }
  const bool numeric = index.Key().Numeric();
  auto less = [numeric](const auto& a, const auto& b) {
    const int order =
        CompareKeys(reinterpret_cast<const uint8_t*>(a.first.data()),
                    reinterpret_cast<const uint8_t*>(b.first.data()), a.first.size(), numeric);
    return order != 0 ? order < 0 : a.second < b.second;
  };
  std::stable_sort(entries.begin(), entries.end(), less);
  if (unique) {
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  entries.end());
  }
  return entries;
}

// The walk holds the expected entries in key order; records of equal keys may stand in
// any order once records were replaced.
inline void ExpectSameEntries(std::vector<std::pair<std::string, uint32_t>> walk,
                              std::vector<std::pair<std::string, uint32_t>> expected,
                              bool numeric) {
  for (size_t i = 1; i < walk.size(); ++i) {
    ASSERT_LE(CompareKeys(reinterpret_cast<const uint8_t*>(walk[i - 1].first.data()),
                          reinterpret_cast<const uint8_t*>(walk[i].first.data()),
                          walk[i].first.size(), numeric),
              0)
        << "out of order at " << i;
  }
  std::sort(walk.begin(), walk.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(walk == expected);
}

}  // namespace vrk1::dbf::testing
