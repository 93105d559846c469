#!/usr/bin/env bash
# Makes the demo catalogue, starts the real kivo-services with it and the real kivo-catalog in the catalogue app's scene
# under a virtual display, with the desk camera over the demo's printed pages, lets it run some hundred frames, and
# fails unless it ends by itself with 0 after its catalogue has loaded.
# Arguments: the folder of the programs, and a folder for screenshots.
set -euo pipefail
bin=$1
screens=$2
source "$(dirname "$0")/demo_services.sh"

mkdir -p "$screens"
status=0
timeout 180 "$bin/kivo-catalog" --settings "$work/settings.json" --scene catalog \
    --camera "desk:$work/source/pages/en-gb" --frames 400 --data-dir "$work/data" --screenshot "$screens/program.png" \
    >"$work/app.log" 2>&1 || status=$?
tail -n 20 "$work/app.log"
echo "kivo-catalog ended with $status"
# The catalogue came down and page tracking was set up with its pages.
grep -q "Starting tracking initializing" "$work/app.log" || { echo "the catalogue never loaded"; exit 1; }
kill -0 "$services" 2>/dev/null || { echo "kivo-services did not survive the run"; exit 1; }
exit "$status"
