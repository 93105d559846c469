# Sourced by the program checks. Takes $bin (the programs' folder) and sets $work (a fresh folder, removed on exit,
# as are the processes below), starts a virtual display, makes the demo catalogue in $work/source and $work/site,
# serves it with the real kivo-services on a free port and writes $work/settings.json: the packaged settings with that
# port. Exits with 77 (skipped) without Xvfb.
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null || true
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
port=$(grep -o "127.0.0.1:[0-9]*" "$work/services.log" | head -n1 | cut -d: -f2)
sed "s/127.0.0.1:28443/127.0.0.1:$port/g" "$(dirname "${BASH_SOURCE[0]}")/../../assets/settings.json" >"$work/settings.json"
export KIVO_SERVICES_CERTIFICATE="$work/state/certificate.pem"
