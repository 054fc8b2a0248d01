#!/bin/sh
# The crawl, the audit and the sitemaps of a generated site through the shipped
# program, with wall time and peak memory of each verb:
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
# The figures go to the script's own output, whatever the verb's output is sent to.
exec 4>&1
measure() { /usr/bin/time -o "$WORK/time" -f "%e s wall, %M kB peak" "$@"; st=$?; echo "   $(cat "$WORK/time") (exit $st)" >&4; }
$Z project new Bench --url "http://127.0.0.1:$PORT/index.html" >/dev/null
echo "== zephlon spider Bench --max-links 1000000 --levels 0 --connections 8"
measure $Z spider Bench --max-links 1000000 --levels 0 --connections 8 --yes >/dev/null 2>"$WORK/spider.err"
tail -n 1 "$WORK/spider.err"
echo "== zephlon audit Bench --json"
measure $Z audit Bench --json >"$WORK/audit.json" 2>"$WORK/audit.err"
tail -n 2 "$WORK/audit.err"
echo "   $(wc -c <"$WORK/audit.json") bytes of JSON"
mkdir "$WORK/maps"
echo "== zephlon sitemap Bench --out DIR"
measure $Z sitemap Bench --out "$WORK/maps" >/dev/null 2>"$WORK/sitemap.err"
tail -n 2 "$WORK/sitemap.err"
ls "$WORK/maps"
