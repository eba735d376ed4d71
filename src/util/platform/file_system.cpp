#include "util/platform/file_system.h"

#include <algorithm>
#include <cstring>

namespace vrk1::platform {

int File::ReadField(uint64_t offset, Stretch record, Stretch field, size_t count, void* data,
                    size_t* got) const {
  constexpr size_t kBlockBytes = size_t{1} << 20;
  const size_t perBlock = std::max<size_t>(kBlockBytes / record.length, 1);
  std::vector<char> block(std::min(perBlock, count) * record.length);
  auto* to = static_cast<char*>(data);
  *got = 0;
  while (*got < count) {
    const size_t records = std::min(perBlock, count - *got);
    size_t read = 0;
    if (const int error =
            ReadAt(offset + *got * record.length, block.data(), records * record.length, &read);
        error != 0) {
      return error;
    }
    const size_t whole = read / record.length;
    for (size_t i = 0; i < whole; ++i) {
      std::memcpy(to, block.data() + i * record.length + field.offset, field.length);
      to += field.length;
    }
    *got += whole;
    if (whole < records) break;
  }
  return 0;
}

bool StillNamed(FileSystem& files, const File& file, const std::string& path) {
  FileIdentity open;
  FileIdentity named;
  return file.Identify(&open) == 0 && files.Identify(path, &named) == 0 && open.SameFile(named);
}

}  // namespace vrk1::platform
