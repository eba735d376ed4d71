#include "util/platform/guarded_copy.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

namespace vrk1::platform {
namespace {

thread_local sigjmp_buf* t_copyInProgress = nullptr;
struct sigaction g_previous {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* copy = t_copyInProgress) {
    t_copyInProgress = nullptr;
    siglongjmp(*copy, 1);
  }
  // Not ours: with the previous handler back in place, the faulting access repeats and
  // meets it (the default ends the program as it would have without us).
  sigaction(SIGBUS, &g_previous, nullptr);
  (void)signal;
  (void)info;
  (void)context;
}

void InstallHandler() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  // SA_NODEFER: leaving the handler by siglongjmp keeps SIGBUS deliverable.
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &g_previous);
}

// Apart from the function that sets the jump: nothing it changes lives in that frame.
__attribute__((noinline)) void Gather(char* to, const char* from, size_t stride, size_t size,
                                      size_t count) {
  for (size_t i = 0; i < count; ++i, to += size, from += stride) std::memcpy(to, from, size);
}

}  // namespace

bool GuardedGather(void* target, const void* source, size_t stride, size_t size, size_t count) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);
  sigjmp_buf copy;
  if (sigsetjmp(copy, 0) != 0) return false;
  t_copyInProgress = &copy;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Gather(static_cast<char*>(target), static_cast<const char*>(source), stride, size, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_copyInProgress = nullptr;
  return true;
}

bool GuardedCopy(void* target, const void* source, size_t size) {
  return GuardedGather(target, source, size, size, 1);
}

}  // namespace vrk1::platform
