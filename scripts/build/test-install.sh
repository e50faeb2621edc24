#!/usr/bin/env bash
# The installed program, checked from a finished build (build/ unless given):
# installs it into a temporary prefix and validates what lands there (desktop
# entry, AppStream metainfo, icons, manual pages, the programs run); builds
# the Debian package and lints it; and, when run as root, installs the package
# with apt-get, runs the installed tarvik on a sample file and removes the
# package again. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
app_id=io.github.tarvik.modeller
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "test-install: $*" >&2; exit 1; }

# Runs a window program offscreen for a few seconds; it has started when it is
# still running then (and so is ended by timeout, status 124) and said
# nothing on standard error but Qt's note about the runtime folder.
starts() {
  local status=0
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" timeout 3 "$@" 2>"$work/stderr" || status=$?
  [ "$status" -eq 124 ] || fail "$* ended with status $status: $(cat "$work/stderr")"
  [ ! -s "$work/stderr" ] || fail "$* wrote to standard error: $(cat "$work/stderr")"
}
mkdir -m 0700 "$work/runtime"

echo "== Install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

desktop-file-validate "$share/applications/$app_id.desktop"
grep -qx 'Exec=tarvik %f' "$share/applications/$app_id.desktop" || fail "desktop entry does not open files"
appstreamcli validate --no-net --strict "$share/metainfo/$app_id.metainfo.xml"
appstreamcli validate-tree --no-net "$prefix"

for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "no $size px icon"
  # A PNG holds its width and height as 32-bit big-endian numbers at byte 16.
  [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "$icon is not $size x $size"
done
[ -f "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"

programs=(tarvik)
# tarvik-report is checked wherever the build has it.
if [ -e "$build/cli/tarvik-report" ] || [ -e "$prefix/bin/tarvik-report" ]; then
  programs+=(tarvik-report)
  [ -x "$prefix/bin/tarvik-report" ] || fail "tarvik-report was built but not installed"
  "$prefix/bin/tarvik-report" --help >/dev/null || fail "installed tarvik-report --help failed"
  echo "installed tarvik-report runs"
else
  echo "(this build has no tarvik-report; its checks are skipped)"
fi
for program in "${programs[@]}"; do
  page=$share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  # man prints groff's complaints about the page on standard error.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page of $program: $warnings"
done
starts "$prefix/bin/tarvik" samples/example.txt
echo "installed files are valid; installed tarvik starts"

# The report window's module: the program starts without the chart library
# and finds the module where it looks, the path from its own folder that the
# build wrote into it.
if readelf -d "$prefix/bin/tarvik" | grep -q 'NEEDED.*Charts'; then
  fail "tarvik loads the chart library at start"
fi
# The path is a UTF-16 literal in the program.
module=$(strings -e l -n 8 "$prefix/bin/tarvik" | grep -m1 '/libtarvik-report-window\.so$') ||
  fail "tarvik names no report module"
[ -f "$prefix/bin/$module" ] || fail "the report module is not at $prefix/bin/$module"
readelf -d "$prefix/bin/$module" | grep -q 'NEEDED.*libQt6Charts' ||
  fail "$module does not load the chart library"
readelf -d "$prefix/bin/$module" | grep -q 'NEEDED.*libQt6Svg' ||
  fail "$module does not load the SVG library"
echo "the report module is installed where tarvik looks: bin/$module"

echo "== Debian package"
rm -f "$build"/tarvik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tarvik_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies in $deb"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6svg6' || fail "$deb does not depend on Qt SVG"
lintian --fail-on error "$deb"
echo "lintian: no errors in $(basename "$deb")"

if [ "$(id -u)" -ne 0 ]; then
  echo "(not root: installing the package with apt-get is skipped)"
  exit 0
fi
if dpkg-query -W -f='${Status}' tarvik 2>/dev/null | grep -q 'ok installed'; then
  fail "a tarvik package is installed already; remove it first (apt-get remove tarvik)"
fi
cp "$deb" "$work/"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/$(basename "$deb")" >/dev/null
removed=no
remove() {
  [ "$removed" = yes ] && return 0
  removed=yes
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tarvik >/dev/null
}
trap 'remove; rm -rf "$work"' EXIT
[ "$(command -v tarvik)" = /usr/bin/tarvik ] || fail "tarvik is not on the PATH after installing"
starts tarvik samples/example.txt
remove
[ ! -e /usr/bin/tarvik ] || fail "/usr/bin/tarvik is still there after removing the package"
echo "the package installs, the installed tarvik starts, the package removes"
