#!/usr/bin/env bash
# Runs every libFuzzer target for the given seconds (default 180) from its
# seeds (the content pack and fuzz/corpus/<target>/). Inputs that crash are
# written to build-fuzz/crashes/<target>/; keep each one under
# fuzz/corpus/<target>/ once fixed, so the CI replay holds it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-180}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "Installing clang for the fuzz targets"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends clang
fi

TARGETS=(table_reader stored_value ini_reader template_parser bundle_loader zip_unpacker nav_mesh_reader)
cmake --preset fuzz
cmake --build --preset fuzz --target content_pack "${TARGETS[@]/#/fuzz_}"

failed=0
for t in "${TARGETS[@]}"; do
  corpus="build-fuzz/corpus/$t"
  crashes="build-fuzz/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  IFS=";" read -r -a seeds < "build-fuzz/fuzz/seeds_$t.txt" || true
  for s in "${seeds[@]}"; do
    if [ -d "$s" ]; then find "$s" -type f -exec cp -n {} "$corpus/" \; ; elif [ -f "$s" ]; then cp -n "$s" "$corpus/"; fi
  done
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  if ! "build-fuzz/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" 2>&1 | tail -n 25; then
    failed=1
  fi
  if [ -n "$(ls -A "$crashes")" ]; then failed=1; fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing found inputs that fail: see build-fuzz/crashes/"
  exit 1
fi
echo "fuzzing found nothing"
