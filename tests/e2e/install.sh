#!/usr/bin/env bash
# Installs the game into a scratch prefix as `cmake --install` does for a player, checks
# what lands where, makes the installed folders read-only and plays a session from the
# installed program: the player's two text files must then go to the player's data folder.
# Usage: install.sh <build folder> <program's folder> <data folder> <datadir>
#   (the folders relative to the prefix: games, share/games/bastiron, share)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
bindir=$2
gamedir=$3
datadir=$4

prefix=$(mktemp -d)
trap 'chmod -R u+w "$prefix" 2>/dev/null; rm -rf "$prefix"' EXIT
fail() {
  echo "install: FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || {
  cat "$prefix/install.log"
  fail "cmake --install failed"
}

game="$prefix/$gamedir"
command="$prefix/$bindir/bastiron"
[ -x "$command" ] || fail "no program $command"
for folder in graphics sound music misc; do [ -d "$game/$folder" ] || fail "no $folder folder in $game"; done
[ -f "$game/sound/establish.wav" ] || fail "no sound files"
[ -f "$game/music/m1.ogg" ] || fail "no music files"
[ -n "$(find "$game/misc" -maxdepth 1 -iname config.txt)" ] && fail "a config.txt was installed"
[ -n "$(find "$game/misc" -maxdepth 1 -iname settings.txt)" ] && fail "a settings.txt was installed"
[[ "$("$command" --version)" == "Bastiron "* ]] || fail "--version says '$("$command" --version)'"

desktop="$prefix/$datadir/applications/bastiron.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=$command" "$desktop" || fail "the desktop entry runs '$(grep Exec= "$desktop")'"
grep -qx "Icon=bastiron" "$desktop" || fail "the desktop entry has no icon"
grep -qx "Type=Application" "$desktop" || fail "the desktop entry is no application"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "invalid desktop entry"; fi
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/$datadir/icons/hicolor/${size}x$size/apps/bastiron.png"
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is no PNG"
  [ "$(od -An -tu1 -j 16 -N 8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')" = "$size $size" ] ||
    fail "the ${size}x$size icon has another size"
done
[ -f "$prefix/$datadir/man/man6/bastiron.6.gz" ] || fail "no manual page"
metainfo=$(find "$prefix/$datadir/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -1)
[ -n "$metainfo" ] || fail "no AppStream metainfo"
echo "install: files in place under $prefix"

# A system-wide installation: the game's folders cannot be written by the player. A
# privileged user could write them all the same, so the player is then "nobody".
chmod -R a-w "$game" "$prefix/$bindir"
chmod 755 "$prefix"
home="$prefix/home"
mkdir -p "$home"
as_player=()
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  chown nobody "$home"
  as_player=(runuser -u nobody --)
fi
"${as_player[@]}" env HOME="$home" XDG_DATA_HOME="" bash "$here/with-display.sh" 1024x768 \
  bash "$here/session.sh" "$command" "$home/.local/share/bastiron" fresh
[ -f "$home/.local/share/bastiron/misc/config.txt" ] || fail "no config.txt in the player's data folder"
[ "$(sed -n 2p "$home/.local/share/bastiron/misc/settings.txt" | tr -d '\r')" = 2 ] ||
  fail "answering No to the SLOW question did not choose Bring it on!"
echo "install: the installed game ran and kept its files in $home/.local/share/bastiron"
