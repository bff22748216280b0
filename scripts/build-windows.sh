#!/usr/bin/env bash
# Sets up (Debian 12) and cross-builds Zembrook for 64-bit Windows with MinGW-w64 into
# build/windows/; the programs land in build/windows/bin/. Arguments go to the configure step,
# e.g. scripts/build-windows.sh -DZEMBROOK_WERROR=ON
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
scripts/build-windows-deps.sh
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows
echo "Built for Windows: $(cd build/windows/bin && ls zembrook*.exe | tr '\n' ' ')(in build/windows/bin/)"
