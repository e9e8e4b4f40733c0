#!/usr/bin/env bash
# scripts/screenshot.sh [OUT.png]
# Makes the README's pictures again: builds, imports the example package
# into a temporary application folder and has the desktop program save its
# window offscreen (default: docs/main-window.png), the focused item's
# pictures in the strip beside the description; then plans a folder
# import and a tree export there and saves the import dialog, the export
# dialog (both pages each), the file-exists dialog, the database settings
# dialog, the connection string dialog (both engines) and the batch edit
# dialog with its preview beside it (import-file.png, import-folder.png,
# export-one.png, export-tree.png, file-exists.png, setdb.png,
# connstr-file.png, connstr-server.png, batch-edit.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/main-window.png}")"
docs="$(dirname "$out")"
"$root/scripts/setup.sh" "$root/build" >/dev/null 2>&1 || "$root/scripts/setup.sh" "$root/build"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cli="$root/build/src/cli/ferrowind-cli"
mkpackage="$root/build/tools/mkpackage/ferrowind-mkpackage"
gui="$root/build/src/gui/ferrowind"
# The example's picture files are stand-ins of a few bytes; for the picture
# strip the copy imported here gets drawn pictures (rsvg-convert of Debian's
# librsvg2-bin, which setup.sh installs), one colour per picture.
example="$home/示例"
mkdir -p "$example"
cp -r "$root/examples/shop-tb4.csv" "$root/examples/shop-tb4" "$example/"
colours=("#d9534f" "#5b8def" "#4cae4c" "#f0ad4e" "#8e6bbf" "#3bb0b0")
labels=("正面" "背面" "细节" "侧面" "搭配" "尺码")
i=0
for tbi in "$example"/shop-tb4/*.tbi; do
  c="${colours[i % 6]}"; l="${labels[i % 6]}"
  printf '%s' "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400'>
<rect width='400' height='400' fill='#f7f3ee'/>
<path d='M130 70 L170 50 Q200 80 230 50 L270 70 L340 130 L300 175 L275 155 L275 350 L125 350 L125 155 L100 175 L60 130 Z'
 fill='$c' stroke='#333' stroke-width='4'/>
<text x='200' y='300' font-family='WenQuanYi Micro Hei' font-size='44' fill='#fff' text-anchor='middle'>$l</text>
</svg>" | rsvg-convert -f png -o "$tbi"
  i=$((i + 1))
done
"$cli" --home "$home" import "$example/shop-tb4.csv" >/dev/null
"$cli" --home "$home" category add "T恤" --parent 1 >/dev/null
"$cli" --home "$home" category add "冬装" >/dev/null
mkdir -p "$docs"
QT_QPA_PLATFORM=offscreen "$gui" --home "$home" --screenshot "$out" 2>/dev/null

# The dialogs, with plans to show: a folder of packages (the import dialog
# scans it itself, and recognises each file), the example's category and its sub-category planned for
# export.
src="$home/货源"
"$mkpackage" tb4 5 "$src/夏装.csv" --seed 2 >/dev/null
"$mkpackage" tb4 3 "$src/夏装_子目录/T恤.csv" --seed 3 >/dev/null
"$mkpackage" tb5 4 "$src/夏装_子目录/衬衫.csv" --seed 4 >/dev/null
# A Paipai package among them: the Taobao dialog's plan shows it cannot take it.
"$mkpackage" pp 2 "$src/拍拍货.csv" --seed 5 >/dev/null
"$cli" --home "$home" import "$src/夏装_子目录/T恤.csv" --into 2 --no-pictures >/dev/null
"$cli" --home "$home" export-tree "$home/导出" --format taobao4 --categories 1 --suffix _子 --plan-only >/dev/null
# settings.ini is GB18030, like the files the program writes.
mkdir -p "$home/settings"
printf '%s\r\n' \
  "[IMPORT]" "ImFileName=$src/夏装.csv" "ImImageDir=$src/夏装" "ImDirName=$src" "ImDir_SubSufDef=_子目录" \
  "[EXPORT]" "ExFilePath=$home/导出/" "ExFileName=夏装-拍拍.csv" "ExFormat=2" "ExDirName=$home/导出" \
  "ExDir_SubSufDef=_子" "ExDir_Type=0" \
  | iconv -f UTF-8 -t GB18030 > "$home/settings/settings.ini"
QT_QPA_PLATFORM=offscreen "$gui" --home "$home" --screenshot-dialogs "$docs" 2>/dev/null
echo "$out"
for f in import-file import-folder export-one export-tree file-exists setdb connstr-file connstr-server batch-edit; do echo "$docs/$f.png"; done
