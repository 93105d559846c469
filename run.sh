#!/usr/bin/env bash
# Installs the missing packages, builds the optimised programs, makes the demo catalogue once, starts the local
# services and then the app. Arguments go to the app: ./run.sh --device tablet --locale de_DE
# The services stop when the app ends. --camera chooses the camera (desk, webcam[:N], video:FILE, folder:DIR).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kivo-catalog kivo-content kivo-services

bin=build/release/bin
demo=build/release/demo
if [ ! -f "$demo/site/app_config_v7.json" ] || [ "$bin/kivo-content" -nt "$demo/site/app_config_v7.json" ]; then
    "$bin/kivo-content" demo "$demo/source" --screens build/screens
    "$bin/kivo-content" pack "$demo/source" "$demo/site"
fi

"$bin/kivo-services" --content "$demo/site" --state build/release/services &
services=$!
trap 'kill "$services" 2>/dev/null; wait "$services" 2>/dev/null || true' EXIT

cat <<'KEYS'
Kivo Catalog: the desk camera looks at the packaged catalogue.
  Right arrow / Page Down   turn to the next spread
  Left arrow / Page Up      turn back a spread
  Down arrow                take the catalogue off the desk, or put it back
  Escape                    the back key (on the scan screen it quits)
  Mouse                     a finger; the wheel pinches
For a webcam: ./run.sh --camera webcam   (or --camera video:FILE, --camera folder:DIR)
KEYS

KIVO_SERVICES_CERTIFICATE="$PWD/build/release/services/certificate.pem" "$bin/kivo-catalog" "$@"
