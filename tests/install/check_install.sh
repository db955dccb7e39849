#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of it.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
id=io.github.brakenfold.Dustwork
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/dustwork-cli share/dustwork/help/Dustwork.html share/dustwork/$id.svg \
         share/applications/$id.desktop share/mime/packages/dustwork.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
         share/man/man1/dustwork.1 share/man/man1/dustwork-cli.1; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -d "$prefix/share/dustwork/DWDATA" ] || fail "DWDATA is not a directory"
[ -e "$prefix/share/dustwork/help/.keep" ] && fail "the placeholder .keep is installed"
if grep -q '^DW_BUILD_UI:BOOL=ON' "$build/CMakeCache.txt"; then
  [ -x "$prefix/bin/dustwork" ] || fail "bin/dustwork is not installed"
fi

# The installed program runs away from the build tree.
cli=$prefix/bin/dustwork-cli
[ "$(cd / && "$cli" version)" = "$(cd / && "$build/bin/dustwork-cli" version)" ] || fail "version differs"
(cd / && "$cli" stats "$src/samples/sample.lvt" >/dev/null) || fail "stats of the sample"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
# Every screenshot the metainfo names is installed, a PNG of the size it states.
shots=$(grep -o '<image [^<]*' "$prefix/share/metainfo/$id.metainfo.xml")
[ -n "$shots" ] || fail "the metainfo names no screenshot"
while read -r line; do
  name=${line##*/}
  size=$(echo "$line" | sed -n 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 x \2/p')
  png=$prefix/share/dustwork/screenshots/$name
  [ -f "$png" ] || fail "the screenshot $name is not installed"
  file "$png" | grep -q "PNG image data, $size," || fail "$name is not a PNG of $size"
done <<<"$shots"
xmllint --noout "$prefix/share/mime/packages/dustwork.xml" || fail "the MIME file does not parse"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  grep -q 'application/x-outlaws-lvt' "$prefix/share/mime/globs2" || fail "the level glob is not picked up"
  grep -aq 'application/x-outlaws-gob' "$prefix/share/mime/magic" || fail "the GOB magic is not picked up"
fi

# The desktop entry, the metainfo and the MIME file name the same types.
defined=$(grep -o '<mime-type type="[^"]*"' "$prefix/share/mime/packages/dustwork.xml" | cut -d'"' -f2 | sort)
entry=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/$id.desktop" | tr ';' '\n' | sed '/^$/d' | sort)
meta=$(grep -o '<mediatype>[^<]*' "$prefix/share/metainfo/$id.metainfo.xml" | cut -d'>' -f2 | sort)
[ "$defined" = "$entry" ] || fail "the desktop entry's MimeType differs from the MIME file"
[ "$defined" = "$meta" ] || fail "the metainfo's media types differ from the MIME file"

# Every command of the help has its entry in the man page.
commands=$("$cli" help | sed -n '/^commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "no commands read from dustwork-cli help"
for c in $commands; do
  grep -Eq "^\.BI? \"?$c( |\"|$)" "$prefix/share/man/man1/dustwork-cli.1" || fail "the man page lacks '$c'"
done
echo "install tree ok: $(echo $commands | wc -w) commands in the man page"
