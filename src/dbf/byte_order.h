#pragma once
// Little- and big-endian integers in byte buffers: table files are little-endian, FPT
// memo headers big-endian.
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

}  // namespace vrk1::dbf
