#!/usr/bin/env bash
# Sets up (Debian 12) and cross-builds Zembrook for 64-bit Windows with MinGW-w64 into
# build/windows/; the programs and hesklor.dll land in build/windows/bin/, the zip and the
# installer in build/windows/. Arguments go to the configure step,
# e.g. scripts/build-windows.sh -DZEMBROOK_WERROR=ON
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
scripts/build-windows-deps.sh
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows
# The zip (CPack) and the installer (NSIS), both with stripped binaries.
cmake --build --preset windows --target package installer
echo "Built for Windows: zembrook.exe hesklor.dll zembrook-check.exe (in build/windows/bin/)"
echo "Packages: $(cd build/windows && ls Zembrook-*-win64.zip Zembrook-*-win64-setup.exe | tr '\n' ' ')(in build/windows/)"
