#!/usr/bin/env bash
# Checks the Debian package made from an existing build folder (default
# build/test): its desktop entry and AppStream metadata pass their
# validators, it declares its dependencies, and the program it unpacks runs.
# Exits 77 (skipped) when the packaging tools are not installed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/test}
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
[[ -f "$build/CPackConfig.cmake" ]] || { echo "$build is not a configured build folder" >&2; exit 1; }
[[ "$build" = /* ]] || build=$PWD/$build

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build is up to date already (ctest runs after it): cpack only installs
# and packs it.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/cellstore_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack wrote no cellstore .deb"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6sql6-sqlite libqt6sql6-psql libqt6widgets6 libsodium; do
  [[ "$depends" == *"$wanted"* ]] || fail "Depends lacks $wanted: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
app=org.cellstore.Cellstore
for f in usr/bin/cellstore "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml" \
  "usr/share/icons/hicolor/scalable/apps/$app.svg" usr/share/man/man1/cellstore.1.gz; do
  [[ -s "$root/$f" ]] || fail "the package does not install /$f"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" || fail "AppStream metadata"

version=$(env -u LD_LIBRARY_PATH "$root/usr/bin/cellstore" --version) || fail "cellstore --version"
[[ "$version" == Cellstore\ * ]] || fail "unexpected version line: $version"
echo "$(basename "$deb") ($(du -k "$deb" | cut -f1) KiB): $version"
