#!/usr/bin/env bash
# Sets up, builds (Release) and runs Zembrook with the arguments given, e.g. scripts/run.sh EhrDlg
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/zembrook "$@"
