#pragma once
// Little- and big-endian integers in byte buffers: table, index and DBT memo files are
// little-endian, FPT memo headers big-endian; the index build sorts big-endian entries.
#include <cstdint>

namespace vrk1::dbf {

inline uint32_t GetLe16(const uint8_t* p) {
  return p[0] | (p[1] << 8);
}
inline uint32_t GetLe32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint32_t GetBe16(const uint8_t* p) {
  return (p[0] << 8) | p[1];
}
inline uint32_t GetBe32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
inline void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
}
inline void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}
inline void PutBe16(uint8_t* p, uint32_t v) {
  p[0] = (v >> 8) & 0xFF;
  p[1] = v & 0xFF;
}
inline void PutBe32(uint8_t* p, uint32_t v) {
  PutBe16(p, v >> 16);
  PutBe16(p + 2, v & 0xFFFF);
}
inline uint64_t GetLe64(const uint8_t* p) {
  return GetLe32(p) | (uint64_t{GetLe32(p + 4)} << 32);
}
inline uint64_t GetBe64(const uint8_t* p) {
  return (uint64_t{GetBe32(p)} << 32) | GetBe32(p + 4);
}
inline void PutLe64(uint8_t* p, uint64_t v) {
  PutLe32(p, static_cast<uint32_t>(v));
  PutLe32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void PutBe64(uint8_t* p, uint64_t v) {
  PutBe32(p, static_cast<uint32_t>(v >> 32));
  PutBe32(p + 4, static_cast<uint32_t>(v));
}

}  // namespace vrk1::dbf
