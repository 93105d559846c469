#!/usr/bin/env bash
# Installs the missing packages, builds the optimised programs, makes the demo catalogue once, starts the local
# services and then the app. Arguments go to the app: ./run.sh --device tablet --locale de_DE
# The services stop when the app ends.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kivo-catalog kivo-content kivo-services

bin=build/release/bin
demo=build/release/demo
if [ ! -f "$demo/site/app_config_v7.json" ]; then
    "$bin/kivo-content" demo "$demo/source" --screens build/screens
    "$bin/kivo-content" pack "$demo/source" "$demo/site"
fi

"$bin/kivo-services" --content "$demo/site" &
services=$!
trap 'kill "$services" 2>/dev/null; wait "$services" 2>/dev/null || true' EXIT

"$bin/kivo-catalog" "$@"
