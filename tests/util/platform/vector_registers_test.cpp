#include "util/platform/vector_registers.h"

#include <gtest/gtest.h>

namespace vrk1::platform {
namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// As a library built for AVX may return: a 256-bit register written and left so. (Code
// the compiler builds for AVX itself would clear the registers on return.)
__attribute__((noinline)) void LeaveUpperHalvesInUse() {
  const float one = 1.0f;
  asm volatile("vbroadcastss %0, %%ymm1" : : "m"(one) : "xmm1");
}
#else
void LeaveUpperHalvesInUse() {}
#endif

TEST(VectorRegisters, CleaningFreesTheUpperHalvesALibraryLeftInUse) {
  if (VectorUpperHalves() == UpperHalves::Unknown) {
    GTEST_SKIP() << "this processor does not tell which register states are in use";
  }
  LeaveUpperHalvesInUse();
  ASSERT_EQ(VectorUpperHalves(), UpperHalves::InUse);
  CleanVectorRegisters();
  EXPECT_EQ(VectorUpperHalves(), UpperHalves::Clean);
}

}  // namespace
}  // namespace vrk1::platform
