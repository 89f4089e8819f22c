#!/usr/bin/env bash
# Installing as a Linux desktop expects it: `cmake --install` into a DESTDIR puts
# the program, its package, pages, menu entry, icons, software-centre entry and
# manual page where they belong; the installed program runs from there on the
# installed package; the entries pass their validators; and CPack's Debian
# package holds the same tree and declares its libraries.
# Usage: bash install_tree.sh <pondrel binary> <build dir>
set -euo pipefail
bin="$1"
build=$(cd "$2" && pwd)
[ -f "$build/dist/cmake_install.cmake" ] || { echo "skipped: this build installs nothing (no package is built in it)"; exit 77; }
for tool in desktop-file-validate appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./scripts/deps.sh --test installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$("$bin" --version)
case "$version" in "pondrel "[0-9]*.[0-9]*.[0-9]*) ;; *) echo "FAIL: --version printed '$version'"; exit 1 ;; esac
version=${version#pondrel }

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log"
root="$work/dest/usr"
(cd "$work/dest" && find . -type f | sort) >"$work/tree.txt"
expect_file() { grep -qxF "./usr/$1" "$work/tree.txt" || { echo "FAIL: the install has no usr/$1"; cat "$work/tree.txt" | head -40; exit 1; }; }
expect_file bin/pondrel
expect_file share/pondrel/font/font.ttf
expect_file share/pondrel/sounds/eff_coin.wav
grep -q "^\./usr/share/pondrel/pzImage/menu/" "$work/tree.txt" || { echo "FAIL: the install has no menu pictures"; exit 1; }
expect_file share/pondrel/pages/privacy.html
expect_file share/pondrel/pages/about.html
expect_file share/man/man6/pondrel.6
desktop=$(ls "$root"/share/applications/*.desktop)
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)
[ "$(basename "$desktop" .desktop)" = "$(basename "$metainfo" .metainfo.xml)" ] || { echo "FAIL: desktop entry and metainfo ids differ"; exit 1; }
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for n in 16 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${n}x${n}/apps/pondrel.png"
  [ -f "$icon" ] || { echo "FAIL: no ${n}x${n} icon"; exit 1; }
  [ "$(png_size "$icon")" = "${n}x${n}" ] || { echo "FAIL: the ${n}x${n} icon is $(png_size "$icon")"; exit 1; }
done
grep -q "^Icon=pondrel$" "$desktop" || { echo "FAIL: the desktop entry names another icon"; exit 1; }
grep -q "<release version=\"$version\"" "$metainfo" || { echo "FAIL: the metainfo does not list version $version"; exit 1; }
grep -q "<screenshot" "$metainfo" || { echo "FAIL: the metainfo shows no screenshots"; exit 1; }

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; echo "FAIL: appstreamcli"; exit 1; }

# The installed program, headless, on the installed package (not the build's).
out=$(echo dump | PONDREL_DEBUG=1 "$root/bin/pondrel" --headless --data-dir "$work/data" --script - 2>"$work/run.err")
grep -qF "package: $root/share/pondrel/" "$work/run.err" || { echo "FAIL: the installed program did not load the installed package"; cat "$work/run.err"; exit 1; }
case "$out" in '{"'*'"scene":"'*) ;; *) echo "FAIL: the installed program reached no screen"; cat "$work/run.err"; exit 1 ;; esac
[ "$("$root/bin/pondrel" --version)" = "pondrel $version" ] || { echo "FAIL: the installed --version differs"; exit 1; }

# The Debian package, built by CPack in a scratch copy of its settings.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$work/deb/pondrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")"; ls "$work/deb"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | sort >"$work/deb.txt"
diff <(sed 's|^\./usr/|./usr/|' "$work/tree.txt") "$work/deb.txt" >"$work/deb.diff" || { echo "FAIL: the .deb's files differ from the install:"; head -20 "$work/deb.diff"; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = pondrel ] && [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: the .deb's name or version"; dpkg-deb -I "$deb"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libhangul1 libc6; do
  echo "$depends" | grep -q "\b$lib\b" || { echo "FAIL: the .deb does not depend on $lib: $depends"; exit 1; }
done
echo "install tree: ok ($(wc -l <"$work/tree.txt") files, $(basename "$deb"))"
