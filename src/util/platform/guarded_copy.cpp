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

}  // namespace

bool GuardedCopy(void* target, const void* source, size_t size) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);
  sigjmp_buf copy;
  if (sigsetjmp(copy, 0) != 0) return false;
  t_copyInProgress = &copy;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(target, source, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_copyInProgress = nullptr;
  return true;
}

}  // namespace vrk1::platform
