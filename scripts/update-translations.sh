#!/usr/bin/env bash
# Brings the Qt Linguist files in translations/ up to date with the texts of
# the core and the command line (lupdate), then lists what has no
# translation yet.
#   scripts/update-translations.sh           update the .ts files
#   scripts/update-translations.sh --check   change nothing; fail when a text
#                                            of the sources is missing from
#                                            the files or has no translation
# ferrowind_zh_CN.ts holds every text; the system's own Chinese texts are
# their own translation. ferrowind_en.ts holds only the English plural
# forms ("1 file", "2 files").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
if [ ! -x "$lupdate" ]; then
  echo "lupdate is missing (Debian: qt6-l10n-tools); scripts/setup.sh installs it" >&2
  exit 77
fi
sources=("$root/src/core" "$root/src/cli")
check=false
[ "${1:-}" = "--check" ] && check=true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ts in ferrowind_zh_CN.ts ferrowind_en.ts; do
  cp "$root/translations/$ts" "$work/$ts" 2>/dev/null || true
  extra=()
  [ "$ts" = ferrowind_en.ts ] && extra=(-pluralonly)
  "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h "${extra[@]}" \
      "${sources[@]}" -ts "$work/$ts"
done
# A Chinese source text is its own Chinese translation.
perl -CSD -Mutf8 -0pi -e 's{<source>([^<]*)</source>(\s*)<translation type="unfinished"></translation>}{
    my ($source, $space) = ($1, $2);
    $source =~ /\p{Han}/ ? "<source>$source</source>$space<translation>$source</translation>" : $&
  }ge' "$work/ferrowind_zh_CN.ts"

status=0
for ts in ferrowind_zh_CN.ts ferrowind_en.ts; do
  unfinished=$(grep -c 'type="unfinished"' "$work/$ts" || true)
  if $check; then
    if ! cmp -s "$work/$ts" "$root/translations/$ts"; then
      echo "translations/$ts is not up to date with the sources: run scripts/update-translations.sh" >&2
      diff -u "$root/translations/$ts" "$work/$ts" | head -40 >&2 || true
      status=1
    fi
  else
    cp "$work/$ts" "$root/translations/$ts"
  fi
  if [ "$unfinished" -gt 0 ]; then
    echo "translations/$ts: $unfinished texts without translation" >&2
    grep -B3 'type="unfinished"' "$work/$ts" | grep '<source>' | head -20 >&2 || true
    $check && status=1
  fi
done
exit $status
