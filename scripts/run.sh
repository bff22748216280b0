#!/usr/bin/env bash
# Sets up, builds (Release) and runs Zembrook with the arguments given, e.g. scripts/run.sh EhrDlg;
# scripts/run.sh --schedule [FILE] opens the 设备表校核 window instead.
# Installs only what building and running need; the tests are not built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh run
cmake --preset release -DZEMBROOK_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release
if [ "${1:-}" = --schedule ]; then
  shift
  exec build/release/schedule_window/zembrook-schedule "$@"
fi
exec build/release/app/zembrook "$@"
