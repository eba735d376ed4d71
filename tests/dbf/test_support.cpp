#include "dbf/test_support.h"

#include <fstream>
#include <iterator>

namespace vrk1::dbf::testing {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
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
