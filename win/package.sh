#!/usr/bin/env bash
# The two downloads of the Windows program, from a built tarvel.exe:
#   tarvel-VERSION-windows.zip   tarvel.exe, txt\, the licences and a Russian read-me, in one folder
#   tarvel-VERSION-setup.exe     the NSIS installer of the same files
#   SHA256SUMS                   the two files' SHA-256 sums, for checking a download (neither is signed)
# Every file time is the last commit's (or SOURCE_DATE_EPOCH), so one commit gives the same bytes.
#   win/package.sh SOURCE_DIR TARVEL.EXE OUTPUT_DIR VERSION FONT_COPYRIGHT ICON CAPTION.NSH
set -euo pipefail
source_dir=$1 exe=$2 out=$3 version=$4 font_copyright=$5 icon=$6 caption_nsh=$7
source "$source_dir/tools/package-epoch.sh"
epoch=$(tarvel_package_epoch "$source_dir")

name=tarvel-$version
stage=$out/package/$name
rm -rf "$out/package"
mkdir -p "$stage/txt"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; } # Notepad of older Windows shows LF files as one line
cp "$exe" "$stage/tarvel.exe"
cp "$source_dir"/txt/{plotnost,vessah,voda}.txt "$stage/txt/"
crlf "$source_dir/LICENSE" "$stage/LICENSE.txt"
crlf "$font_copyright" "$stage/FONTS-LICENSE.txt"
crlf "$source_dir/win/README.txt" "$stage/README.txt"
find "$out/package" -exec touch -h -d "@$epoch" {} +

zip_file=$out/$name-windows.zip
rm -f "$zip_file"
(cd "$out/package" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")
touch -d "@$epoch" "$zip_file"

size_kb=$(du -sk --apparent-size "$stage" | cut -f1)
setup=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" -DICON="$icon" -DCAPTION_NSH="$caption_nsh" \
    -DSIZE_KB="$size_kb" "$source_dir/win/installer.nsi"
touch -d "@$epoch" "$setup"
(cd "$out" && sha256sum "$name-setup.exe" "$name-windows.zip" >SHA256SUMS)
touch -d "@$epoch" "$out/SHA256SUMS"
echo "$zip_file"
echo "$setup"
echo "$out/SHA256SUMS"
