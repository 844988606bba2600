#!/usr/bin/env bash
# Runs every report of the demo catalogue through `hqreports script` with its default criteria (a location
# and an item added where the report asks for one) and prints one line per report: the wall time from
# login to the request with its record count, the CPU time of that run (user + system: on a loaded machine
# the steadier figure), the records, and whether the window said "No data to Print".
# The request events are kept in REQUESTS (one JSON object a line) for report_first_page_bench, which
# times the count and the first page of the same requests inside one process.
#
#   bench/catalogue_bench.sh DB [HQREPORTS] [REQUESTS]
set -euo pipefail
db=${1:?usage: catalogue_bench.sh DB [HQREPORTS] [REQUESTS]}
bin=${2:-build/hqreports}
requests=${3:-/dev/null}
: >"$requests"

# key|script lines (separated by ';') that go between `select KEY` and `ok`
cases=(
  "invD|"
  "TotItmFlow|"
  "ItmPriceGdn|"
  "itemSaleCust|"
  "serialitemstock|choose cboinvshop #0"
  "serialitemissuestock|choose cboinvshop #0"
  "inv1|"
  "inv2|"
  "inv3|"
  "inv4|"
  "inv5|"
  "inv6|"
  "inv7|"
  "inv8|"
  "inv9|check chkCompanywise 1"
  "inv10|choose cboBinGdn #0;choose cboBinCategory #0;choose cboItem #0"
  "inv11|choose cbobinshop #0"
  "InvForeCast|type txtDayMonth 1;choose cboDayMonth #0"
  "InvForecast(advncd)|"
  "shoplocwise|choose cbobinshop #0"
  "Godownlocwise|choose cboBinGdn #0"
  "ShopExpWise|choose cbobinshop #0"
  "GodownExpWise|choose cboBinGdn #0"
  "InvAge|"
  "StockBal|choose cboBinGdn #0"
  "LocStock|"
  "ITEMEXPIRY|"
  "STOCKOUTFORECASTING|choose cboinvshop #0"
  "PandSItemwise|"
  "LocStockSSRS|"
)

printf '%-22s %8s %8s %9s  %s\n' report wall_ms cpu_ms records note
for c in "${cases[@]}"; do
  key=${c%%|*}
  steps=${c#*|}
  script="select $key"$'\n'
  if [[ -n $steps ]]; then script+=$(tr ';' '\n' <<<"$steps")$'\n'; fi
  script+="ok"$'\n'
  out=$(mktemp)
  timing=$(mktemp)
  start=$(date +%s%N)
  printf '%s' "$script" >"$timing.in"
  /usr/bin/env time -f '%U %S' -o "$timing" "$bin" script --db "$db" --user 1 --company 1 --department 0 \
    --date 2024-03-31 "$timing.in" >"$out" 2>&1 || true
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  cpu=$(awk '{printf "%d", ($1 + $2) * 1000}' "$timing")
  rm -f "$timing" "$timing.in"
  records=$(grep -o '"event":"request".*' "$out" | grep -o '"records":[0-9]*' | head -1 | cut -d: -f2 || true)
  note=""
  grep -q '"No data to Print"' "$out" && note="No data to Print"
  grep -q '"event":"browser"' "$out" && note="browser"
  grep -q '"event":"error"' "$out" && note="script error: $(grep -o '"event":"error".*' "$out" | head -1)"
  if ! grep -q '"event":"request"\|"event":"browser"' "$out"; then
    note="${note:-no request: $(head -c 200 "$out")}"
  fi
  grep '"event":"request"' "$out" | sed "s/^{/{\"key\":\"$key\",/" >>"$requests" || true
  printf '%-22s %8d %8d %9s  %s\n' "$key" "$ms" "$cpu" "${records:--}" "$note"
  rm -f "$out"
done
