#!/bin/bash
# Fails when a C++ file changed since BASE (default: the commit before HEAD, plus
# uncommitted work) is not laid out as .clang-format says. Without that commit (a
# shallow clone) every tracked C++ file is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD~1}
if git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
((${#files[@]})) || exit 0
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Not formatted: run clang-format -i on the files above." >&2
  exit 1
fi
