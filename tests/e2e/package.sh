#!/usr/bin/env bash
# The Debian package as a player's machine takes it: cpack -G DEB makes it; its desktop entry
# and AppStream description validate; it installs with dpkg -i, `bastiron --version` runs
# from the PATH, the installed game starts under a virtual X display as an unprivileged
# player, shows its main window and keeps the player's files in ~/.local/share/bastiron;
# dpkg -r removes every file again. Installing needs root (or sudo without a password);
# without it only the package itself is checked and the test counts as skipped (77).
# Usage: package.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package: FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  fail "cpack -G DEB failed"
}
deb=$(find "$work/out" -maxdepth 1 -name 'bastiron_*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"
echo "package: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

# What the package holds and what it asks for.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/games/bastiron /usr/share/games/bastiron/graphics/ /usr/share/games/bastiron/sound/establish.wav \
  /usr/share/games/bastiron/music/ /usr/share/applications/bastiron.desktop \
  /usr/share/metainfo/io.github.bastiron.Bastiron.metainfo.xml /usr/share/man/man6/bastiron.6.gz \
  /usr/share/icons/hicolor/16x16/apps/bastiron.png /usr/share/icons/hicolor/48x48/apps/bastiron.png \
  /usr/share/icons/hicolor/256x256/apps/bastiron.png; do
  grep -qx -- "$path" "$work/contents" || fail "the package has no $path"
done
grep -qi 'misc/config.txt$\|misc/settings.txt$' "$work/contents" && fail "the package holds a player's file"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2-2.0-0* && "$depends" == *libc6* ]] || fail "dependencies not computed: '$depends'"
echo "package: depends on $depends"

# Debian's own checks of a package: every error and warning fails the run.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || {
    cat "$work/lintian.txt"
    fail "lintian found faults in the package"
  }
  echo "package: lintian: $(grep -c . "$work/lintian.txt") remarks, none an error or a warning"
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/bastiron.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.bastiron.Bastiron.metainfo.xml" ||
  fail "appstreamcli validate"
grep -qx "Exec=/usr/games/bastiron" "$work/root/usr/share/applications/bastiron.desktop" ||
  fail "the desktop entry does not run /usr/games/bastiron"

as_root=()
if [ "$(id -u)" != 0 ]; then
  if sudo -n true 2>/dev/null; then as_root=(sudo -n); else
    echo "package: not root and no sudo: the package is not installed"
    exit 77
  fi
fi
# One installation at a time on this machine; dpkg's own lock may be held by apt for a while.
exec 9>/tmp/bastiron-package-test.lock
flock 9
# While this test has the package installed, a marker holds its process number: an installation
# whose marker names a process that is gone was left by a run that was killed (a time limit), and
# is removed; any other installation is a player's, and is left alone.
marker=/var/tmp/bastiron-package-test.installed
if dpkg-query -W -f='${Status}' bastiron 2>/dev/null | grep -q "install ok installed"; then
  if [ -f "$marker" ] && ! kill -0 "$(cat "$marker")" 2>/dev/null; then
    echo "package: removing the installation a killed run left behind"
    "${as_root[@]}" dpkg -r bastiron >/dev/null || fail "dpkg -r of the leftover installation failed"
  else
    echo "package: bastiron is already installed on this machine: it is left alone"
    exit 77
  fi
fi
dpkg_run() {
  local i
  for ((i = 0; i < 30; i++)); do
    "${as_root[@]}" dpkg "$@" >"$work/dpkg.log" 2>&1 && return 0
    grep -q "lock" "$work/dpkg.log" || break
    sleep 2
  done
  cat "$work/dpkg.log"
  return 1
}
installed=0
cleanup() {
  [ "$installed" = 1 ] && "${as_root[@]}" dpkg -r bastiron >/dev/null 2>&1
  "${as_root[@]}" rm -f "$marker"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM

echo $$ | "${as_root[@]}" tee "$marker" >/dev/null
dpkg_run -i "$deb" || fail "dpkg -i failed"
installed=1
echo "package: installed"
# The PATH of a Debian user holds the games folder.
version=$(env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games bastiron --version) ||
  fail "bastiron --version from the PATH failed"
[[ "$version" == "Bastiron "* ]] || fail "bastiron --version says '$version'"
echo "package: from the PATH: $version"

home="$work/home"
mkdir -p "$home"
as_player=()
if [ "$(id -u)" = 0 ] || [ ${#as_root[@]} -gt 0 ]; then
  "${as_root[@]}" chown nobody "$home"
  as_player=("${as_root[@]}" runuser -u nobody --)
fi
"${as_player[@]}" test -w /usr/share/games/bastiron/misc && fail "the installed data folder is writable to the player"
"${as_player[@]}" env HOME="$home" XDG_DATA_HOME="" bash "$here/with-display.sh" 1024x768 \
  bash "$here/session.sh" /usr/games/bastiron "$home/.local/share/bastiron" fresh ||
  fail "the installed game did not play"
[ -f "$home/.local/share/bastiron/misc/config.txt" ] || fail "no config.txt in the player's data folder"
echo "package: the installed game ran and kept its files in ~/.local/share/bastiron"

dpkg_run -r bastiron || fail "dpkg -r failed"
installed=0
for path in /usr/games/bastiron /usr/share/games/bastiron /usr/share/applications/bastiron.desktop \
  /usr/share/man/man6/bastiron.6.gz; do
  [ -e "$path" ] && fail "$path is left after dpkg -r"
done
dpkg-query -W -f='${Status}' bastiron 2>/dev/null | grep -q "install ok installed" && fail "still installed"
"${as_root[@]}" chown -R "$(id -u)" "$home"
echo "package: removed cleanly"
