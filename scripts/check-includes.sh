#!/usr/bin/env bash
# The include graph of src/ keeps its layers: each rule names the folders whose files may not include a
# header matching a pattern, and why. Prints every offending line and exits 1 when there is one.
# Usage: scripts/check-includes.sh [SOURCE_ROOT]   (the checkout by default)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/src"

# folders (space-separated) @ forbidden include (extended regex on the quoted or bracketed name) @ why
#   [@ the one file, relative to src/, that may include it]
rules=(
  "platform@^\"(components|state|entry|scope|window|criteria|fetch|reports)/@the platform stand-ins know nothing of the module"
  "components state scope window criteria fetch reports platform@^\"entry/@only a host (app/) includes the entry class"
  "entry@^\"components/@the entry class reaches the components only through the module state and the window"
  "criteria@^\"(reports|wiring)/@criteria sit below report generation; OK's request is wired from wiring/"
  "reports@^\"(window|fetch)/@report generation reads the panel as a snapshot (criteria/CriteriaPanel.h), never the window"
  "reports@^\"platform/forms/@families and rules read the criteria snapshot, not the controls"
  "reports@^\"(components|scope)/@families send no SQL: they ask through ReportLookup@reports/DatabaseLookup.cpp"
  "components state scope window criteria fetch reports platform@^\"wiring/@the wirings are attached through window hooks, never included"
  ".@^<Q@the module is standard C++; Qt stays in ui/qt"
)

failed=0
for rule in "${rules[@]}"; do
  IFS='@' read -r folders pattern why allowed <<<"$rule"
  for folder in $folders; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
      [ -n "${allowed:-}" ] && [ "${hit%%:*}" = "$allowed" ] && continue
      echo "$hit   <- $why"
      failed=1
    done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+" --include='*.h' --include='*.cpp' "$folder" |
             awk -v pat="$pattern" '{ line = $0; sub(/^[^#]*#[[:space:]]*include[[:space:]]+/, "", line);
                                      if (line ~ pat) print $0 }')
  done
done
if [ "$failed" -ne 0 ]; then
  echo "include graph: the lines above break a layer rule" >&2
  exit 1
fi
echo "include graph: every layer rule holds"
