#!/usr/bin/env bash
# The downloads of the Windows program, from the built 64-bit and 32-bit tarvel.exe:
#   tarvel-VERSION-windows-x64.zip   the 64-bit tarvel.exe, txt\, the licences and a Russian read-me, in one folder
#   tarvel-VERSION-windows-x86.zip   the same with the 32-bit tarvel.exe
#   tarvel-VERSION-setup.exe         the NSIS installer of both, which installs the one that suits the Windows
#   SHA256SUMS                       the three files' SHA-256 sums, for checking a download (none is signed)
# Every file time is the last commit's (or SOURCE_DATE_EPOCH), so one commit gives the same bytes.
#   win/package.sh SOURCE_DIR X64_TARVEL.EXE X86_TARVEL.EXE OUTPUT_DIR VERSION FONT_COPYRIGHT ICON CAPTION.NSH
set -euo pipefail
source_dir=$1 exe_x64=$2 exe_x86=$3 out=$4 version=$5 font_copyright=$6 icon=$7 caption_nsh=$8
source "$source_dir/tools/package-epoch.sh"
epoch=$(tarvel_package_epoch "$source_dir")

name=tarvel-$version
rm -rf "$out/package"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; } # Notepad of older Windows shows LF files as one line
for arch in x64 x86; do
    exe=exe_$arch
    stage=$out/package/$name-$arch
    mkdir -p "$stage/txt"
    cp "${!exe}" "$stage/tarvel.exe"
    cp "$source_dir"/txt/{plotnost,vessah,voda}.txt "$stage/txt/"
    crlf "$source_dir/LICENSE" "$stage/LICENSE.txt"
    crlf "$font_copyright" "$stage/FONTS-LICENSE.txt"
    crlf "$source_dir/win/README.txt" "$stage/README.txt"
done
find "$out/package" -exec touch -h -d "@$epoch" {} +

for arch in x64 x86; do
    zip_file=$out/$name-windows-$arch.zip
    rm -f "$zip_file"
    (cd "$out/package" && find "$name-$arch" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")
    touch -d "@$epoch" "$zip_file"
done

size_kb=$(du -sk --apparent-size "$out/package/$name-x64" | cut -f1)
setup=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE_X64="$out/package/$name-x64" \
    -DSTAGE_X86="$out/package/$name-x86" -DOUTFILE="$setup" -DICON="$icon" -DCAPTION_NSH="$caption_nsh" \
    -DSIZE_KB="$size_kb" "$source_dir/win/installer.nsi"
touch -d "@$epoch" "$setup"
(cd "$out" && sha256sum "$name-setup.exe" "$name-windows-x64.zip" "$name-windows-x86.zip" >SHA256SUMS)
touch -d "@$epoch" "$out/SHA256SUMS"
printf '%s\n' "$out/$name-windows-x64.zip" "$out/$name-windows-x86.zip" "$setup" "$out/SHA256SUMS"
