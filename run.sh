#!/usr/bin/env bash
# Builds Zephlon (Release, into build/) and starts it. Arguments go to the program.
# With a verb (./run.sh projects, ./run.sh spider NAME ...) the job runs without a
# window and needs no display; see `./run.sh --help`.
set -euo pipefail
cd "$(dirname "$0")"

# The first word that is not an option of every verb (--home DIR, --wait SECONDS,
# --json, --tsv, --yes) or a program switch decides.
verb=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  a="${args[$i]}"
  case "$a" in
    --home|--wait) i=$((i + 1)) ;;
    --home=*|--wait=*|--json|--tsv|--yes|-DEBUG|-debug|/DEBUG|/debug|-TH|-th|/TH|/th|/d|-d) ;;
    --help|-h|--version) verb="$a"; break ;;
    -*|/*) break ;;
    *) verb="$a"; break ;;
  esac
done

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ -n "$verb" ]; then
  cmake --build build --target zephlon-cli zephlon_data -j"$(nproc)" >&2
  exec ./build/zephlon-cli "$@"
fi
cmake --build build --target zephlon zephlon-cli zephlon_data zephlon_languages -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: the window program needs one, so it starts under a virtual X server (xvfb-run)." >&2
  echo "Every job also runs without a window; start with:  ./run.sh project new NAME --url https://your.site/" >&2
  exec xvfb-run -a ./build/zephlon "$@"
fi
exec ./build/zephlon "$@"
