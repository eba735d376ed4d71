#include "material/material_access.h"

namespace vrk1 {
namespace {

constexpr int kLockAttempts = 200;
constexpr int kLockRetryDelayMs = 10;

}  // namespace

MaterialAccess::MaterialAccess(Settings& settings, Prompts& prompts, PromptState& flags,
                               RemarksList& remarks, dbf::PopupFactory* popups)
    : engine_(errors_, popups),
      areas_(engine_),
      browser_(areas_),
      database_(browser_, settings, prompts, flags, remarks) {
  errors_.SetRaise(true);
  engine_.settings.UseLocaleOfEnvironment();
  // A lock another program holds for a moment (its append, an index build) is waited for
  // up to 2 s before the write is given up.
  engine_.settings.lockAttempts = kLockAttempts;
  engine_.settings.lockRetryDelayMs = kLockRetryDelayMs;
}

}  // namespace vrk1
