#!/usr/bin/env bash
# Makes the demo catalogue, starts the real kivo-services with it and the real kivo-catalog in the catalogue app's scene
# under a virtual display, with the desk camera over the demo's printed pages, lets it run some hundred frames, and
# fails unless it ends by itself with 0 after its catalogue has loaded.
# Arguments: the folder of the programs, and a folder for screenshots.
set -euo pipefail
bin=$1
screens=$2
work=$(mktemp -d)
cleanup() {
    [ -n "${services:-}" ] && kill "$services" 2>/dev/null || true
    [ -n "${display_server:-}" ] && kill "$display_server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed"
    exit 77
fi
Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
display_server=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11

"$bin/kivo-content" demo "$work/source" >"$work/content.log" 2>&1 && "$bin/kivo-content" pack "$work/source" "$work/site" \
    >>"$work/content.log" 2>&1 || { tail -n 20 "$work/content.log"; exit 1; }
"$bin/kivo-services" --content "$work/site" --state "$work/state" --port 0 >"$work/services.log" 2>&1 &
services=$!
for _ in $(seq 200); do grep -q "Serving on" "$work/services.log" && break; sleep 0.05; done
grep "Serving on" "$work/services.log"
# The packaged settings with the port that the services took.
port=$(grep -o "127.0.0.1:[0-9]*" "$work/services.log" | head -n1 | cut -d: -f2)
sed "s/127.0.0.1:28443/127.0.0.1:$port/g" "$(dirname "$0")/../../assets/settings.json" >"$work/settings.json"

mkdir -p "$screens"
status=0
KIVO_SERVICES_CERTIFICATE="$work/state/certificate.pem" timeout 180 "$bin/kivo-catalog" --settings "$work/settings.json" --scene catalog \
    --camera "desk:$work/source/pages/en-gb" --frames 400 --data-dir "$work/data" --screenshot "$screens/program.png" \
    >"$work/app.log" 2>&1 || status=$?
tail -n 20 "$work/app.log"
echo "kivo-catalog ended with $status"
# The catalogue came down and page tracking was set up with its pages.
grep -q "Starting tracking initializing" "$work/app.log" || { echo "the catalogue never loaded"; exit 1; }
kill -0 "$services" 2>/dev/null || { echo "kivo-services did not survive the run"; exit 1; }
exit "$status"
