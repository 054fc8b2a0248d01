#!/bin/sh
# The crawl, the audit and the sitemaps of a generated site through the shipped
# program, with wall time and peak memory of each verb, beside
# `curl --parallel --parallel-max 8` fetching the same addresses (no parsing)
# in the same run:
#   bench/spider_cli.sh [BUILD_DIR] [PAGES]      (defaults: build, 100000)
# The site is served on 127.0.0.1 by bench_spider --serve.
set -u
BUILD=$(cd "${1:-build}" && pwd)
PAGES=${2:-100000}
WORK=$(mktemp -d)
trap 'exec 3>&-; rm -rf "$WORK"' EXIT
export ZEPHLON_DATA_DIR="$BUILD/data" XDG_CONFIG_HOME="$WORK/config"
mkfifo "$WORK/keep"
SPIDER_PAGES=$PAGES "$BUILD/bench/bench_spider" --serve <"$WORK/keep" >"$WORK/serve.log" &
exec 3>"$WORK/keep"
while ! grep -q "site:" "$WORK/serve.log" 2>/dev/null; do sleep 0.2; done
PORT=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/serve.log")
Z="$BUILD/zephlon --home $WORK/home"
echo "load before: $(uptime)"
# The figures go to the script's own output, whatever the verb's output is sent to.
exec 4>&1
# measure NAME COMMAND...: wall seconds and peak kB into $WORK/NAME.time
measure() {
  name=$1
  shift
  /usr/bin/time -o "$WORK/$name.time" -f "%e %M" "$@"
  st=$?
  set -- $(cat "$WORK/$name.time")
  echo "   $1 s wall, $2 kB peak (exit $st)" >&4
}
wall() { cut -d' ' -f1 "$WORK/$1.time"; }
peak() { cut -d' ' -f2 "$WORK/$1.time"; }

$Z project new Bench --url "http://127.0.0.1:$PORT/index.html" >/dev/null
$Z project new Baseline --url "http://127.0.0.1:$PORT/index.html" >/dev/null
# What the program takes before it holds any page: a crawl of two pages.
echo "== zephlon spider Baseline --max-links 2"
measure base $Z spider Baseline --max-links 2 --levels 0 --yes >/dev/null 2>&1

echo "== zephlon spider Bench --max-links 1000000 --levels 0 --connections 8"
measure spider $Z spider Bench --max-links 1000000 --levels 0 --connections 8 --yes >/dev/null 2>"$WORK/spider.err"
tail -n 1 "$WORK/spider.err"
CRAWLED=$($Z urls Bench --tsv | tail -n +2 | wc -l)

# The same addresses the crawl listed, fetched by curl eight at a time.
$Z urls Bench --tsv | awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) if (tolower($i) == "url") c = i; next }
  { printf "url = \"%s\"\noutput = \"/dev/null\"\n", $c }' >"$WORK/curl.cfg"
echo "== curl --parallel --parallel-max 8 (the $CRAWLED listed addresses)"
measure curl curl --parallel --parallel-max 8 --no-progress-meter -s -K "$WORK/curl.cfg" 2>"$WORK/curl.err"

echo "== zephlon audit Bench --json"
measure audit $Z audit Bench --json >"$WORK/audit.json" 2>"$WORK/audit.err"
tail -n 1 "$WORK/audit.err" | cut -c1-160
echo "   $(wc -c <"$WORK/audit.json") bytes of JSON"
mkdir "$WORK/maps"
echo "== zephlon sitemap Bench --out DIR"
measure sitemap $Z sitemap Bench --out "$WORK/maps" >/dev/null 2>"$WORK/sitemap.err"
tail -n 2 "$WORK/sitemap.err"
ls "$WORK/maps"

echo "== figures"
awk -v pages="$CRAWLED" -v sw="$(wall spider)" -v cw="$(wall curl)" -v sp="$(peak spider)" -v bp="$(peak base)" \
    -v aw="$(wall audit)" -v ap="$(peak audit)" 'BEGIN {
  sr = sw > 0 ? pages / sw : 0; cr = cw > 0 ? pages / cw : 0
  ratio = cr > 0 ? sr / cr : 0; per = pages > 0 ? (sp - bp) * 1000 / pages : 0
  printf "   crawl %d pages, %.0f pages/s; curl %.0f pages/s; crawl/curl %.2fx\n", pages, sr, cr, ratio
  printf "   crawl peak %.1f MB, %.1f MB before any page: %.0f kB per 1,000 pages\n", sp / 1024, bp / 1024, per
  printf "   audit --json %.2f s, peak %.1f MB\n", aw, ap / 1024
}'
echo "load after: $(uptime)"
