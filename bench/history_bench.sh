#!/usr/bin/env bash
# Compares every report of the catalogue on two demo databases: each report runs with its default criteria
# through `hqreports script` (bench/catalogue_bench.sh: wall and CPU time from login to the request with
# its record count) and then, inside one process, to its first page (report_first_page_bench: the count,
# the layout and page 1, three runs, real and CPU milliseconds per run). Prints one markdown table with
# both databases side by side and the ratio of the second to the first, and marks a ratio over LIMIT.
#
#   bench/history_bench.sh OUTDIR DB_A DB_B [LIMIT] [HQREPORTS] [FIRST_PAGE_BENCH]
#
# Two uses (see bench/README.md):
#   scale 10 and scale 100, two years each: what a report costs per record it shows;
#   one scale with 2 and 20 years of history: the same items and places, ten times the movements; a report's
#   time must not follow the history (LIMIT 3).
set -euo pipefail
out=${1:?usage: history_bench.sh OUTDIR DB_A DB_B [LIMIT] [HQREPORTS] [FIRST_PAGE_BENCH]}
a=${2:?DB_A}
b=${3:?DB_B}
limit=${4:-3}
bin=${5:-build/hqreports}
fp=${6:-build/bench/report_first_page_bench}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"

for side in a b; do
  db=${!side}
  echo "== $db" >&2
  "$here/catalogue_bench.sh" "$db" "$bin" "$out/$side.requests.jsonl" | tee "$out/$side.script.txt" >&2
  "$fp" "$db" "$out/$side.requests.jsonl" --benchmark_format=json >"$out/$side.first_page.json" 2>/dev/null
done

python3 - "$out" "$a" "$b" "$limit" <<'EOF'
import json, os, sys
out, a, b, limit = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])

def script(side):
    rows = {}
    for line in open(os.path.join(out, side + ".script.txt")):
        f = line.split()
        if not f or f[0] == "report":
            continue
        rows[f[0]] = {"wall": int(f[1]), "cpu": int(f[2]), "records": f[3], "note": " ".join(f[4:])}
    return rows

def first_page(side):
    rows = {}
    for bm in json.load(open(os.path.join(out, side + ".first_page.json")))["benchmarks"]:
        name = bm["name"]
        if not name.startswith("first_page/"):
            continue
        rows[name.split("/")[1]] = {"real": bm["real_time"], "cpu": bm["cpu_time"]}
    return rows

def requests(side):
    keys = {}
    for line in open(os.path.join(out, side + ".requests.jsonl")):
        e = json.loads(line)
        text = (e.get("formula") or "") + " " + " ".join(e.get("parameters", {}).values())
        t = text.lower()
        period = "date(" in t or "/20" in t or ";20" in t
        location = any(w in t for w in ("shopid", "godownid", "@intshopid", "@intgodownid", "strgodownid", "strshopid"))
        keys[e["key"]] = ("period" if period else "") + ("+" if period and location else "") + ("location" if location else "")
    return keys

sa, sb, fa, fb, kinds = script("a"), script("b"), first_page("a"), first_page("b"), requests("a")
print(f"A = {a}\nB = {b}\n")
print("| report | asks | records A | records B | script wall ms A | B | first page ms A | B | CPU ms A | B | B/A first page | B/A CPU |")
print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
worst = []
for key in sa:
    ra, rb = sa[key], sb.get(key, {})
    pa, pb = fa.get(key), fb.get(key)
    note = ra["note"] or rb.get("note", "")
    ratio = cpu_ratio = ""
    if pa and pb:
        r = pb["real"] / max(pa["real"], 1.0)
        c = pb["cpu"] / max(pa["cpu"], 1.0)
        ratio = f"{r:.2f}" + (" **over**" if r > limit and c > limit else "")
        cpu_ratio = f"{c:.2f}"
        worst.append((r, key))
    fmt = lambda p, f: f"{p[f]:.0f}" if p else "-"
    print(f"| {key} | {kinds.get(key, '') or '-'} | {ra['records']} | {rb.get('records', '-')} | {ra['wall']} | {rb.get('wall', '-')} "
          f"| {fmt(pa, 'real')} | {fmt(pb, 'real')} | {fmt(pa, 'cpu')} | {fmt(pb, 'cpu')} | {ratio} | {cpu_ratio} |"
          + (f" {note}" if note else ""))
worst.sort(reverse=True)
if worst:
    print(f"\nhighest B/A first-page ratio: {worst[0][1]} {worst[0][0]:.2f} (limit {limit:g}; "
          f"a ratio counts as over only when real and CPU time both exceed it)")
    print(f"slowest first page on B: " + max(((v['real'], k) for k, v in fb.items()), default=(0, '-'))[1]
          + f" {max((v['real'] for v in fb.values()), default=0):.0f} ms")
EOF
