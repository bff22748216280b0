#!/usr/bin/env bash
# Sets up, builds (Release) and runs Zembrook with the arguments given, e.g. scripts/run.sh EhrDlg
# Installs only what building and running need; the tests are not built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh run
cmake --preset release -DZEMBROOK_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release
exec build/release/app/zembrook "$@"
