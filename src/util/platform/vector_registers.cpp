#include "util/platform/vector_registers.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>

#include <cstdint>
#define VRK1_X86_VECTORS 1
#endif

namespace vrk1::platform {

#ifdef VRK1_X86_VECTORS
namespace {

bool HasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

__attribute__((target("avx"))) void ZeroUpper() {
  __builtin_ia32_vzeroupper();
}

// XGETBV with ECX = 1 answers which register states are in use (bit 2: the upper halves
// of the 256-bit registers), where CPUID leaf 0Dh subleaf 1 says it can (EAX bit 2).
bool CanTellStatesInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return HasAvx() && __get_cpuid_count(0x0D, 1, &a, &b, &c, &d) != 0 && (a & 4u) != 0;
}

__attribute__((target("xsave"))) uint64_t StatesInUse() {
  return __builtin_ia32_xgetbv(1);
}

}  // namespace

void CleanVectorRegisters() {
  if (HasAvx()) ZeroUpper();
}

UpperHalves VectorUpperHalves() {
  if (!CanTellStatesInUse()) return UpperHalves::Unknown;
  return (StatesInUse() & 4u) != 0 ? UpperHalves::InUse : UpperHalves::Clean;
}

#else

void CleanVectorRegisters() {}

UpperHalves VectorUpperHalves() {
  return UpperHalves::Unknown;
}

#endif

}  // namespace vrk1::platform
