#!/usr/bin/env bash
# Runs a page test (page.test.mjs unless another is named) on a built page, or skips it (status 77)
# naming what is missing.
# Usage: page.sh <page folder> <folder for screenshots> [test script in tests/web]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
shots=$2
test=${3:-page.test.mjs}
skip() {
  echo "${test%%.*}: skipped: $* (bash scripts/install-web-deps.sh --test; bash scripts/web.sh --build)"
  exit 77
}
[ -f "$page/index.html" ] && [ -f "$page/sw.js" ] || skip "no built page in $page"
command -v node >/dev/null || skip "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "no Chromium"
[ -d "$here/node_modules/puppeteer-core" ] || skip "no puppeteer-core in tests/web/node_modules"
rm -rf "$shots"
exec node "$here/$test" "$page" "$shots"
