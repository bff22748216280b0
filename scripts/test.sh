#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, GUI (offscreen), end-to-end (virtual X display) and
# packaging; then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer; then
# fuzzing the number reader, the CSV reader and the .xlsx reader (ZEMBROOK_FUZZ_SECONDS each,
# default 40); then the Windows build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
# The number tests check that a decimal-comma locale changes nothing.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

echo "== Release build, every test"
cmake --preset release -DZEMBROOK_WERROR=ON -DZEMBROOK_BUILD_TESTS=ON
cmake --build --preset release
ctest --preset release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer, every test"
cmake --preset asan -DZEMBROOK_WERROR=ON -DZEMBROOK_BUILD_TESTS=ON
cmake --build --preset asan
ctest --preset asan

echo "== Fuzzing the number reader against its model, the CSV reader and the .xlsx reader"
scripts/fuzz.sh "${ZEMBROOK_FUZZ_SECONDS:-40}"

echo "== Windows: cross-built with MinGW-w64, every test under Wine"
scripts/build-windows.sh -DZEMBROOK_WERROR=ON
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows
