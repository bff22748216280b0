#!/usr/bin/env bash
# Renders each dialog to a PNG beside its template in res/dialogs/, and the table viewer beside
# the tables in hesklor/tables/ (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembrook-screenshots
QT_QPA_PLATFORM=offscreen build/release/tools/screenshots/zembrook-screenshots .
