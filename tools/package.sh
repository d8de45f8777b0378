#!/usr/bin/env bash
# Builds the Debian packages into build/: marrowquill (the program, its menu
# entry, icons, metadata and manual page) and marrowquill-preview (the live
# preview, which marrowquill recommends). Then checks them as the tests do
# and with lintian, which it installs when missing.
# Install them with: sudo apt install ./build/marrowquill_*.deb ./build/marrowquill-preview_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"

# Installed under /usr as Debian's own programs, the module in the
# architecture's library folder.
"$here/tools/setup.sh" build -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$build"/marrowquill_*.deb "$build"/marrowquill-preview_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/marrowquill_*.deb "$build"/marrowquill-preview_*.deb)
[ -e "${debs[1]}" ] || debs=("${debs[0]}")   # built without the preview

bash "$here/tests/package_test.sh" "$build" "${debs[@]}"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
if [ "${#debs[@]}" -eq 2 ] && ! dpkg-deb -c "${debs[1]}" | grep "usr/lib/$multiarch/marrowquill/" >/dev/null; then
  echo "marrowquill-preview does not put its module under /usr/lib/$multiarch/marrowquill/" >&2
  exit 1
fi

if ! command -v lintian >/dev/null; then
  echo "Installing: lintian"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y lintian
fi
# Errors fail the build; warnings and notes are shown.
lintian --fail-on error --info "${debs[@]}"

printf 'Built:\n'; printf '  %s\n' "${debs[@]}"
