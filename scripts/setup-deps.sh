#!/usr/bin/env bash
# Installs from Debian's packages what is missing: `setup-deps.sh run` only what building and
# running the programs need; `setup-deps.sh` (or `test`) that and everything the tests, the
# fuzzer, the benchmarks and the Windows build need too.
set -euo pipefail
what=${1:-test}

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins          # Qt 6 Widgets and its platform plugins (xcb, offscreen)
  fonts-arphic-uming                    # a Song/Ming face for the dialogs' Chinese
  qt6-translations-l10n                 # Qt's own dialogs (the file dialogs) in Chinese
  libcli11-dev                          # the batch checker's command line
  libminizip-dev zlib1g-dev libexpat1-dev  # the batch checker reads .xlsx workbooks
  libxlsxwriter-dev                     # and writes them
)
test_packages=(
  libgtest-dev                          # unit and GUI tests
  python3-openpyxl                      # an independent writer and reader of test workbooks
  clang libclang-rt-14-dev              # the fuzzer (libFuzzer)
  xvfb xauth xdotool x11-utils libx11-dev  # end-to-end tests and the start-up benchmark
  xclip                                 # end-to-end: what the program put on the clipboard
  chromium poppler-utils                # 计算书 printed to PDF and read back (pdftotext)
  dbus-daemon                           # a private session bus for the program under test
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0  # end-to-end: the window as a screen reader reads it
  desktop-file-utils                    # validating the menu entries
  libxml2-utils                         # checking the Windows manifest is well-formed
  file                                  # the Debian package: cpack finds the shared libraries' packages
  util-linux procps time                # prlimit, ps, /usr/bin/time: the tests' bounds, the benchmarks' figures
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows build (MinGW-w64)
  googletest                            # GoogleTest's sources, built for Windows
  libz-mingw-w64-dev dpkg-dev           # zlib for Windows; unpacking the workbook libraries' sources
  wine wine64                           # running the Windows tests (64-bit only)
  fonts-wine                            # Wine's own fonts: the caption buttons
  nsis                                  # the Windows installer (makensis)
  libxrender1 libxrandr2 libxcursor1 libxi6  # what Wine's X11 driver loads when it draws
  locales                               # a decimal-comma locale for the number tests
)

case $what in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
