#include "dbf/test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "dbf/dataset.h"
#include "dbf/table_browser.h"

namespace vrk1::dbf::testing {

TRdField& FieldByName(const TRdDataSet& dataset, std::string_view name) {
  const int n = dataset.Engine().Area(dataset.WorkAreaNumber()).Table().FieldNo(name);
  if (n == 0) throw std::runtime_error(dataset.Name() + ": no field " + std::string(name));
  return *dataset.Fields()[static_cast<size_t>(n - 1)];
}

std::vector<uint32_t> VisibleRecords(TableBrowser& table) {
  std::vector<uint32_t> records;
  table.ForEachRecord([&records](const ScannedRecord& record) {
    records.push_back(record.RecNo());
    return true;
  });
  return records;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void FillToTheLimit(const std::string& path, uint64_t room) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  char prolog[12] = {};
  file.read(prolog, sizeof prolog);
  const uint64_t header = static_cast<uint8_t>(prolog[8]) | static_cast<uint8_t>(prolog[9]) << 8;
  ASSERT_EQ(static_cast<uint8_t>(prolog[10]), 255);
  const uint64_t count = (kMaxTableFileBytes - header - 1) / 255 - room;
  const char bytes[4] = {static_cast<char>(count), static_cast<char>(count >> 8),
                         static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
  file.seekp(4);
  file.write(bytes, 4);
  file.seekp(static_cast<std::streamoff>(header + count * 255));
  file.put('\x1A');
  ASSERT_TRUE(file.good());
}

std::pair<uint64_t, uint32_t> SizeAndCount(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char prolog[8] = {};
  file.read(prolog, sizeof prolog);
  uint32_t count = 0;
  for (int i = 3; i >= 0; --i) count = count << 8 | static_cast<uint8_t>(prolog[4 + i]);
  return {std::filesystem::file_size(path), count};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TableFile EngineTest::OpenTable(const std::string& name, OpenOptions options) {
  std::optional<TableFile> table = TableFile::Open(engine_, File(name), options);
  if (!table) throw std::runtime_error("open failed: " + name);
  return std::move(*table);
}

}  // namespace vrk1::dbf::testing
