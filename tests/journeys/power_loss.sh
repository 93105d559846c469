#!/usr/bin/env bash
# Pulls the plug on the real kivo-catalog, against the real kivo-services with the demo catalogue under a virtual
# display. First it kills the program with SIGKILL at a random moment of its first start on a new data folder, then
# starts it again on that folder and fails unless that start reaches the warning screen, where the app reports the
# catalogue's start. Then it likes and unlikes the first product with the mouse, killing the program at a random
# moment after each tap, and fails when a like or an unlike that had reached the settings store is not there at the
# next start.
# Arguments: the folder of the programs, and how many kills of each kind (50 by hand; CI passes fewer).
# KIVO_POWER_LOSS_SEED makes the moments repeatable.
set -euo pipefail
bin=$1
kills=${2:-50}
RANDOM=${KIVO_POWER_LOSS_SEED:-$$}
source "$(dirname "$0")/demo_services.sh"

# Starts the app on data folder $1, logging to $2, in the background; its process id is in $app.
start() {
    "$bin/kivo-catalog" --settings "$work/settings.json" --scene catalog --camera "desk:$work/source/pages/en-gb" \
        --frames 100000 --data-dir "$1" >"$2" 2>&1 &
    app=$!
}
# Waits until the log $1 tells that the warning screen is up, or the app ended, or a minute went by; in
# milliseconds, the time it took, or nothing when it never got there.
started=""
await_warning() {
    local began
    began=$(date +%s%N)
    started=""
    for _ in $(seq 1200); do
        if grep -q "OmniMobile.TrackState() called catalogstart" "$1"; then
            started=$((($(date +%s%N) - began) / 1000000))
            return
        fi
        kill -0 "$app" 2>/dev/null || return
        sleep 0.05
    done
}
# Waits until the log $1 has the line $2; false after a minute or when the app ended.
await_line() {
    for _ in $(seq 1200); do
        grep -q "$2" "$1" && return 0
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# Clicks the app's window at $1 and $2 thousandths of its width and height.
click() {
    local window geometry width height
    window=$(xdotool search --pid "$app" | head -n1)
    geometry=$(xdotool getwindowgeometry "$window" | grep -o "[0-9]*x[0-9]*")
    width=${geometry%x*}
    height=${geometry#*x}
    xdotool mousemove --window "$window" $((width * $1 / 1000)) $((height * $2 / 1000)) click 1
}
# "liked" when the settings store in data folder $1 has the first product among the favourites, else "not liked".
liked() {
    if grep -q 'productNumber\\":\\"1001\\"' "$1/settings.json" 2>/dev/null; then echo liked; else echo "not liked"; fi
}
stop() {
    kill -9 "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
}

# A first start without a kill says how long the start takes; the kills fall within it and a little after.
start "$work/first" "$work/first.log"
await_warning "$work/first.log"
stop
[ -n "$started" ] || { tail -n 30 "$work/first.log"; echo "the first start never reached the warning"; exit 1; }
window=$((started * 3 / 2 + 200))
echo "a first start takes ${started} ms to the warning; kills fall within ${window} ms"

failures=0
for round in $(seq "$kills"); do
    data="$work/data-$round"
    moment=$(((RANDOM * 32768 + RANDOM) % window))
    start "$data" "$work/killed.log"
    sleep "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))"
    stop
    start "$data" "$work/next.log"
    await_warning "$work/next.log"
    stop
    if [ -z "$started" ]; then
        echo "round $round: killed after ${moment} ms, the next start never reached the warning"
        tail -n 30 "$work/next.log"
        failures=$((failures + 1))
    fi
    if grep -E -q "Unhandled exception|Sanitizer|runtime error" "$work/next.log"; then
        echo "round $round: killed after ${moment} ms, the next start logged an exception or a sanitizer report"
        grep -E "Unhandled exception|Sanitizer|runtime error" "$work/next.log" | head -n 10
        failures=$((failures + 1))
    fi
    rm -rf "$data"
done
echo "$kills kills at the first start, $failures failed starts after them"

# The likes: each round starts on the data of the last, checks that the store kept what it held at the kill, taps the
# like button of the first product, whose spread the desk shows, and kills the program soon after.
# In a like round: waits for the line $1 in its log; when it never comes, says $2, counts a failure and ends the app.
awaited() {
    await_line "$work/like.log" "$1" && return 0
    echo "like round $round: $2"
    tail -n 30 "$work/like.log"
    failures=$((failures + 1))
    stop
    return 1
}
data="$work/likes"
expected="not liked"
changes=0
for round in $(seq "$kills"); do
    start "$data" "$work/like.log"
    awaited "OmniMobile.TrackState() called catalogstart" "the start never reached the warning" || continue
    sleep 0.5
    click 500 630  # the warning's OK
    awaited "Showing product 1001" "the first product never showed" || continue
    sleep 1.5  # the product builds itself, and the start has saved what it changed
    if [ "$(liked "$data")" != "$expected" ]; then
        echo "like round $round: the store was $expected at the kill, and is $(liked "$data") at the next start"
        failures=$((failures + 1))
    fi
    [ -e "$data/settings.json.damaged" ] && { echo "like round $round: the settings store was damaged"; failures=$((failures + 1)); }
    click 268 950  # the heart in the bottom bar
    moment=$((RANDOM % 1500))
    sleep "$(printf '0.%03d' "$moment")"
    stop
    now=$(liked "$data")
    [ "$now" != "$expected" ] && changes=$((changes + 1))
    expected=$now
done
echo "$kills kills after a tap on the heart, $changes of the taps saved before the kill"
[ "$changes" -gt 0 ] || { echo "no tap on the heart ever reached the store"; failures=$((failures + 1)); }
kill -0 "$services" 2>/dev/null || { echo "kivo-services did not survive the run"; exit 1; }
[ "$failures" -eq 0 ]
