#!/usr/bin/env bash
# Compiles the generated Windows resources with a cross resource compiler, reads them back and
# compares the version block, icon group and application manifest with what Windows must get.
# Usage: windows_resources_test.sh WINDRES GENERATED_RC MANIFEST
set -u
windres=$1
rc=$2
manifest=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" --preprocessor=cpp -i "$rc" -O res -o "$work/zembrook.res" || { echo "FAIL: the resources do not compile"; exit 1; }
"$windres" -i "$work/zembrook.res" -O rc -o "$work/back.rc" || exit 1
failures=0

if ! diff -u "$here/version_block.rc" <(sed -n '/VERSIONINFO/,/^END$/p' "$work/back.rc"); then
  echo "FAIL: the version block differs"
  failures=$((failures + 1))
fi
# Icon group 128: 32 bits a pixel with alpha, at every size Windows asks for (256 written as 0).
group=$(sed -n '/^128 14/,/^END/p' "$work/back.rc")
for size in 16 20 24 32 40 48 64 0; do
  image=$(printf '"\\%03o\\%03o\\000\\000", 1, 32,' "$size" "$size")
  grep -qF "$image" <<<"$group" || { echo "FAIL: icon group 128 lacks $image"; failures=$((failures + 1)); }
done

# The manifest: well-formed (Windows refuses to start a program whose manifest is not), and
# compiled whole into resource 1 of type 24, language-neutral, where the loader looks for it.
xmllint --noout "$manifest" || { echo "FAIL: the manifest is not well-formed XML"; failures=$((failures + 1)); }
sed -n '/^LANGUAGE 0, 0$/,/^END$/p' "$work/back.rc" | sed -n '/^1 24 /,/^END$/p' | sed '1,2d;$d' |
  sed -e 's/^ *"//' -e 's/"$//' -e 's/""/"/g' | tr -d '\n' | sed 's/\\n/\n/g' >"$work/manifest"
cmp -s "$manifest" "$work/manifest" ||
  { echo "FAIL: resource 1 of type 24 (language-neutral) is not the manifest"; failures=$((failures + 1)); }
# What it must ask for: visual styles, per-monitor v2 DPI awareness with the per-monitor fallback,
# Windows 7 to 11, no elevation.
for wanted in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' 'publicKeyToken="6595b64144ccf1df"' \
    '>true/pm</dpiAware>' '>PerMonitorV2, PerMonitor</dpiAwareness>' 'level="asInvoker"' \
    '35138b9a-5d96-4fbd-8e2d-a2440225f93a' '4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38' \
    '1f676c76-80e1-4239-95bb-83d0f6d0da78' '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'; do
  grep -qF -- "$wanted" "$manifest" || { echo "FAIL: the manifest lacks $wanted"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "the Windows resources are as they must be"
exit "$failures"
