#!/usr/bin/env bash
# Builds the .deb from a finished build, unpacks it into a scratch root (nothing
# on the machine changes) and runs the installed programs from there, with the
# program home in the user's data folder: `zephlon --version`, `zephlon projects`
# and the window program's offscreen start. Also checks the package's
# dependencies, desktop entry, metainfo and manual page.
# Usage: scripts/check-package.sh [BUILD-DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

fail() {
  echo "check-package: $*" >&2
  exit 1
}

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { tail -30 "$build/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/package/zephlon_*.deb)
echo "== $(basename "$deb"), $(du -h "$deb" | cut -f1)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

# Every dependency names a package of this Debian (the first of alternatives
# must be installed here, since the build needs them all); no Python at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
IFS=',' read -ra items <<<"$depends"
for item in "${items[@]}"; do
  name=$(sed -e 's/|.*//' -e 's/(.*//' -e 's/[[:space:]]//g' <<<"$item")
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
    fail "dependency $name is not an installed package"
done
grep -qi python <<<"$depends" && fail "the package depends on Python"
# Loaded by the programs or the toolkit, never linked: dpkg-shlibdeps cannot see them.
for lazy in libcurl4 libssl3 libqt6svg6 libqt6webenginecore6-bin; do
  grep -q "$lazy" <<<"$depends" || fail "$lazy (loaded at run time) is not a dependency"
done

share=$root/usr/share
desktop-file-validate "$share/applications/org.zephlon.Zephlon.desktop" || fail "desktop entry"
appstreamcli validate --no-net --no-color "$share/metainfo/org.zephlon.Zephlon.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "metainfo"; }
warnings=$(zcat "$share/man/man1/zephlon.1.gz" | groff -man -ww -z 2>&1 || true)
[ -z "$warnings" ] || fail "manual page: $warnings"
for f in "$share/icons/hicolor/scalable/apps/org.zephlon.Zephlon.svg" "$share/icons/hicolor/48x48/apps/org.zephlon.Zephlon.png" \
         "$share/bash-completion/completions/zephlon" "$share/zsh/vendor-completions/_zephlon" \
         "$share/zephlon/languages/zephlon.deu" "$share/zephlon/data/db/engine.pdb" \
         "$root/usr/libexec/zephlon/zephlon.bin" "$root/usr/libexec/zephlon/zephlon-chart" \
         "$root/usr/libexec/zephlon/zephlon_keyring.so"; do
  [ -s "$f" ] || fail "missing from the package: ${f#"$root"}"
done

# A user of the installed programs: the home goes to $XDG_DATA_HOME/zephlon.
export HOME=$work/user XDG_DATA_HOME=$work/user/data XDG_CONFIG_HOME=$work/user/config
export XDG_CACHE_HOME=$work/user/cache XDG_RUNTIME_DIR=$work/user/runtime
unset ZEPHLON_HOME ZEPHLON_DATA_DIR
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
zephlon=$root/usr/bin/zephlon

version=$("$zephlon" --version)
[ "$version" = "zephlon $(dpkg-deb -f "$deb" Version)" ] || fail "zephlon --version said: $version"
echo "$version"
"$zephlon" projects >"$work/projects.txt" || fail "zephlon projects failed"
[ -s "$XDG_DATA_HOME/zephlon/db/engine.pdb" ] || fail "the new home in $XDG_DATA_HOME/zephlon has no engine database"
"$zephlon" project new "Installed Shop" --url https://shop.example/ >/dev/null || fail "zephlon project new failed"
"$root/usr/bin/zephlon-cli" --tsv projects | cut -f2 | grep -qx "Installed Shop" || fail "zephlon-cli does not list the project"
echo "zephlon projects: home $XDG_DATA_HOME/zephlon"

# The window program starts (no start-up wizard), shows its main window and quits.
mkdir -p "$XDG_CONFIG_HOME/Velk"
printf '[General]\nShowStartUpWizardAgain=false\n' >"$XDG_CONFIG_HOME/Velk/Zephlon.conf"
shown=$(QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 ZEPHLON_QUIT_WHEN_SHOWN=1 \
  timeout 60 "$zephlon" 2>"$work/window.log") || { cat "$work/window.log"; fail "the window program did not start and quit"; }
[ "$shown" = "shown" ] || { cat "$work/window.log"; fail "the window program did not show its main window"; }
echo "window program: started offscreen and quit"
echo "Package check passed."
