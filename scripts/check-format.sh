#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says (clang-format
# --dry-run --Werror): prints each file that is not and how, and fails. To lay them out:
#   bash scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/install-deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" 2>/dev/null >/dev/null || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "not laid out as .clang-format says (bash scripts/check-format.sh --fix):" >&2
  for f in "${bad[@]}"; do
    echo "  $f" >&2
    clang-format --dry-run "$f" 2>&1 | head -n 6 | sed 's/^/    /' >&2
  done
  exit 1
fi
echo "format: ${#files[@]} files laid out as .clang-format says"
