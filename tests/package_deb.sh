#!/usr/bin/env bash
# The Debian package: cpack builds it from a build tree, its dependencies name the SDL libraries
# and the font, and the game installed from it (unpacked into a scratch root) starts headless
# and answers the console. Usage: tests/package_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: package_deb.sh BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
grep -q './usr/share/applications/spinner-arena.desktop' <<<"$contents" || { echo "no desktop entry"; exit 1; }
grep -q './usr/share/icons/hicolor/256x256/apps/spinner-arena.png' <<<"$contents" || { echo "no icon"; exit 1; }
dpkg -x "$deb" "$scratch/root"
game="$scratch/root/usr/bin/spinner-arena"
kind=$(file "$game")
grep -q "not stripped" <<<"$kind" && { echo "the installed binary is not stripped"; exit 1; }
answer=$(cd / && printf '%s\n' '{"cmd":"step","frames":30}' '{"cmd":"state"}' '{"cmd":"quit"}' |
  env -u SPINNER_ASSETS timeout 60 "$game" --headless --drive --offline --data-dir "$scratch/data" 2>"$scratch/game.log")
grep -q '"scene"' <<<"$answer" || { echo "the installed game did not answer:"; tail -5 "$scratch/game.log"; exit 1; }
echo "installed from the package and started: ok"
