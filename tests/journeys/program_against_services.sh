#!/usr/bin/env bash
# Starts the real kivo-services on a free port and the real kivo-catalog in the catalogue app's scene under a virtual
# display, lets it run some hundred frames, and fails unless it ends by itself with 0.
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

mkdir -p "$work/site"
"$bin/kivo-services" --content "$work/site" --state "$work/state" --port 28443 >"$work/services.log" 2>&1 &
services=$!
for _ in $(seq 200); do grep -q "Serving on" "$work/services.log" && break; sleep 0.05; done
grep "Serving on" "$work/services.log"

mkdir -p "$screens"
status=0
KIVO_SERVICES_CERTIFICATE="$work/state/certificate.pem" timeout 120 "$bin/kivo-catalog" --scene catalog \
    --frames 300 --data-dir "$work/data" --screenshot "$screens/program.png" >"$work/app.log" 2>&1 || status=$?
tail -n 20 "$work/app.log"
echo "kivo-catalog ended with $status"
kill -0 "$services" 2>/dev/null || { echo "kivo-services did not survive the run"; exit 1; }
exit "$status"
