#!/usr/bin/env bash
# Checks the Debian packages of a build tree: each file in its package and
# nothing else (no test program, nothing of the build machine), the desktop
# entry, the software centre's metadata and the manual page valid, and the
# version and options the same wherever they are written.
# Usage: tests/package_test.sh BUILD-DIR [PACKAGE.deb...]
# Without packages it makes them with CPack in a temporary folder.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
source=$(cache CMAKE_HOME_DIRECTORY)
libdir=$(cache CMAKE_INSTALL_LIBDIR)
preview=$(cache MQ_WITH_PREVIEW)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

debs=("$@")
if [ ${#debs[@]} -eq 0 ]; then
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
  debs=("$work"/cpack/*.deb)
fi

# Every file of each package, and only these.
icons=()
for size in 16 22 24 32 48 64 128 256; do icons+=("usr/share/icons/hicolor/${size}x${size}/apps/marrowquill.png"); done
expected_marrowquill=(
  usr/bin/marrowquill
  "usr/$libdir/marrowquill/marrowquill-emmet.so"
  usr/share/applications/marrowquill.desktop
  usr/share/metainfo/com.vellicor.marrowquill.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/marrowquill.svg
  "${icons[@]}"
  usr/share/man/man1/marrowquill.1.gz
  usr/share/doc/marrowquill/changelog.gz
  usr/share/doc/marrowquill/copyright
)
expected_marrowquill_preview=(
  "usr/$libdir/marrowquill/marrowquill-preview.so"
  usr/share/doc/marrowquill-preview/changelog.gz
  usr/share/doc/marrowquill-preview/copyright
)
packages=(marrowquill)
[ "$preview" = ON ] && packages+=(marrowquill-preview)

root="$work/root"
mkdir -p "$root"
for name in "${packages[@]}"; do
  deb=""
  for d in "${debs[@]}"; do [ "$(dpkg-deb -f "$d" Package)" = "$name" ] && deb=$d; done
  if [ -z "$deb" ]; then fail "no package $name"; continue; fi
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$name has version $(dpkg-deb -f "$deb" Version), not $version"
  list="expected_${name//-/_}[@]"
  diff <(printf '%s\n' "${!list}" | sort) \
       <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort) >"$work/files.diff" ||
    fail "the files of $name differ from the list (< missing, > not expected):$(printf '\n%s' "$(grep '^[<>]' "$work/files.diff")")"
  dpkg-deb -f "$deb" Depends Recommends >"$work/$name.relations"
  dpkg-deb -x "$deb" "$root"
done

# What the scan finds, and what is loaded at run time, which no scan sees.
relations=(
  "marrowquill Depends libqt6core6 ("
  "marrowquill Depends qt6-qpa-plugins"
  "marrowquill Depends libqt6svg6"
  "marrowquill Recommends qt6-image-formats-plugins"
  "marrowquill Recommends hunspell-en-us | hunspell-dictionary"
)
[ "$preview" = ON ] && relations+=(
  "marrowquill Recommends marrowquill-preview"
  "marrowquill-preview Depends marrowquill (= $version)"
  "marrowquill-preview Depends libqt6webenginewidgets6 ("
)
for r in "${relations[@]}"; do
  read -r name field relation <<<"$r"
  [ -f "$work/$name.relations" ] || continue
  grep "^$field:" "$work/$name.relations" | grep -qF "$relation" || fail "$name does not have $field: $relation"
done

# Nothing of the build machine: no path into the source or build tree, no run path.
while IFS= read -r -d '' file; do
  grep -qF -e "$build" -e "$source" "$file" && fail "${file#"$root"/} holds a path of the build machine"
  if readelf -h "$file" >/dev/null 2>&1 && readelf -d "$file" | grep -qE 'R(UN)?PATH'; then
    fail "${file#"$root"/} has a run path: $(readelf -d "$file" | grep -E 'R(UN)?PATH')"
  fi
done < <(find "$root" -type f -print0)

# The desktop entry and the metadata as desktops and software centres read them.
desktop="$root/usr/share/applications/marrowquill.desktop"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || true
  echo "$out" | grep -qE 'error|warning' && fail "desktop-file-validate: $out"
fi
for type in text/html application/xhtml+xml text/css; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not offer $type"
done
metainfo="$root/usr/share/metainfo/com.vellicor.marrowquill.metainfo.xml"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
fi

# The manual page renders without a warning and lists the options --help lists.
program="$root/usr/bin/marrowquill"
manpage="$root/usr/share/man/man1/marrowquill.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null) || true
[ -z "$warnings" ] || fail "the manual page: $warnings"
options() { grep -E '^ +-' | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u; }
help=$("$program" --help | sed -n '/^Options:/,/^$/p' | options)
man=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manpage" | col -b | sed -n '/^OPTIONS/,/^[A-Z]/p' | options)
[ -n "$help" ] && [ "$help" = "$man" ] ||
  fail "the manual page's options ($(echo $man)) are not --help's ($(echo $help))"
grep -q -e '--check-page-worker' <<<"$help$man" && fail "the internal worker option is listed"

# One version everywhere: the packages, --version, the change log, the metadata, the manual page.
text=$("$program" --version)
text=${text#Marrowquill }
debian=$(tr '[:upper:]' '[:lower:]' <<<"$text" | sed -E 's/ (alpha|beta|rc) ?/~\1/')
[ "$debian" = "$version" ] || fail "--version says $text, the packages $version"
changelog=$(zcat "$root/usr/share/doc/marrowquill/changelog.gz" | sed -n '1s/^marrowquill (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the change log's last entry is $changelog, not $version"
release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metadata's last release is $release, not $version"
zcat "$manpage" | grep -q "^\.TH MARROWQUILL 1 [^ ]* \"Marrowquill $text\"" || fail "the manual page is not of $text"

# The copyright file covers each folder of others' code.
for dir in "$source"/third_party/*/; do
  name=$(basename "$dir")
  grep -q "^Files: third_party/$name/" "$root/usr/share/doc/marrowquill/copyright" ||
    fail "the copyright file does not cover third_party/$name"
done

[ "$failures" -eq 0 ] || exit 1
echo "packages ${packages[*]} $version: as listed"
