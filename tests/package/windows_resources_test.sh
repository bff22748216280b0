#!/usr/bin/env bash
# Compiles the generated Windows resources with a cross resource compiler, reads them back and
# compares the version block and icon group with what Windows must show.
# Usage: windows_resources_test.sh WINDRES GENERATED_RC
set -u
windres=$1
rc=$2
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" --preprocessor=cpp -i "$rc" -O res -o "$work/zembrook.res" || { echo "FAIL: the resources do not compile"; exit 1; }
"$windres" -i "$work/zembrook.res" -O rc -o "$work/back.rc" || exit 1
failures=0

if ! diff -u "$here/version_block.rc" <(sed -n '/VERSIONINFO/,$p' "$work/back.rc"); then
  echo "FAIL: the version block differs"
  failures=$((failures + 1))
fi
# Icon group 128: a 32x32 and a 16x16 image of 16 colours (4 bits a pixel).
group=$(sed -n '/^128 14/,/^END/p' "$work/back.rc")
for image in '"\040\040\020\000", 1, 4,' '"\020\020\020\000", 1, 4,'; do
  grep -qF "$image" <<<"$group" || { echo "FAIL: icon group 128 lacks $image"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "the Windows resources are as they must be"
exit "$failures"
