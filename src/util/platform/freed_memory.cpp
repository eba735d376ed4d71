#include "util/platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vrk1::platform {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}

}  // namespace vrk1::platform
