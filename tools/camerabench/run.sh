#!/usr/bin/env bash
# Makes the camera benchmark in OUT_DIR (default build/camerabench) from SEED (default 1), builds its data set, runs our
# tracker and the SIFT and ORB recipes over the same stills and videos, one thread each, the three at once, and prints
# the tables by condition. Use the release build.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/release/bin
out=${1:-build/camerabench}
seed=${2:-1}

[[ -d $out/pages ]] || "$bin/kivo-camerabench" "$out" --seed "$seed"
[[ -f $out/pages.xml ]] || "$bin/kivo-content" targets "$out/pages" "$out/pages" >/dev/null
echo "data set of $(ls "$out/pages" | wc -l) pages: $(du -m "$out/pages.dat" | cut -f1) MB"
mkdir -p "$out/empty"
start=$(date +%s.%N)
"$bin/kivo-bench" track "$out/pages.xml" "$out/empty" --focal 1000
echo "loading it (with the program's start): $(echo "$(date +%s.%N) - $start" | bc) s"

# The recipes take every frame on its own: one run over all frames, named <group>~<frame>, spares building their
# index for each sequence.
rm -rf "$out/all" "$out/results"
mkdir -p "$out/all" "$out/results/tracker" "$out/results/sift" "$out/results/orb"
for frame in "$out"/stills/frames/*.jpg; do ln -s "$(realpath "$frame")" "$out/all/stills~$(basename "$frame")"; done
for sequence in "$out"/video/*/; do
    for frame in "$sequence"*.jpg; do
        ln -s "$(realpath "$frame")" "$out/all/$(basename "$sequence")~$(basename "$frame")"
    done
done

(
    "$bin/kivo-bench" track "$out/pages.xml" "$out/stills/frames" --focal 1000 --stills >"$out/results/tracker/stills.jsonl"
    for sequence in "$out"/video/*/; do
        "$bin/kivo-bench" track "$out/pages.xml" "$sequence" --focal 1000 \
            >"$out/results/tracker/$(basename "$sequence").jsonl"
    done
) &
"$bin/kivo-bench" track "$out/pages.xml" "$out/all" --focal 1000 --baseline sift >"$out/results/sift/all.jsonl" &
"$bin/kivo-bench" track "$out/pages.xml" "$out/all" --focal 1000 --baseline orb >"$out/results/orb/all.jsonl" &
wait

python3 tools/camerabench/score.py "$out" tracker="$out/results/tracker" SIFT="$out/results/sift" ORB="$out/results/orb"
