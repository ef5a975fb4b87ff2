#!/usr/bin/env bash
# The manual page names every option that the tool's --help names, so an
# option added to the tool without a line in doc/pdf417.1 fails here.
#   check-man-page.sh PDF417_TOOL MAN_PAGE
set -euo pipefail
tool="$1"
page="$2"
options="$("$tool" --help | grep -oE -- '(^|[^a-z0-9-])--[a-z0-9][a-z0-9-]*' | grep -oE -- '--[a-z0-9-]+' | sort -u)"
[ -n "$options" ] || { echo "check-man-page: no options in $tool --help"; exit 1; }
missing=0
for option in $options; do
    # In the page's source every hyphen of an option is written \-.
    grep -qF -- "${option//-/\\-}" "$page" || { echo "check-man-page: $page lacks $option"; missing=1; }
done
[ "$missing" -eq 0 ]
echo "$page names all $(wc -w <<<"$options") options of the tool's --help"
