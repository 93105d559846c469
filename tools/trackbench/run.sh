#!/usr/bin/env bash
# Makes the tracking benchmark in OUT_DIR (default build/trackbench), builds its data sets of 200 and of 20 pages, runs
# the tracker over the stills and the video sequences and scores them. Use the release build.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/release/bin
out=${1:-build/trackbench}
score=tools/trackbench/score.py

[[ -d $out/pages ]] || "$bin/kivo-trackbench" "$out"
for set in pages pages20; do
    [[ -f $out/$set.xml ]] || "$bin/kivo-content" targets "$out/$set" "$out/$set" >/dev/null
done
echo "data set of 200 pages: $(du -m "$out/pages.dat" | cut -f1) MB"
mkdir -p "$out/empty"
start=$(date +%s.%N)
"$bin/kivo-bench" track "$out/pages.xml" "$out/empty" --focal 1000
echo "loading it (with the program's start): $(echo "$(date +%s.%N) - $start" | bc) s"

for set in pages pages20; do
    "$bin/kivo-bench" track "$out/$set.xml" "$out/stills/frames" --focal 1000 --stills >"$out/stills-$set.jsonl"
done
echo "== stills, 200 pages"
python3 $score stills "$out/stills/truth.json" "$out/stills-pages.jsonl"
echo "== stills, 20 pages (pages beyond the 20 count as misses)"
python3 $score stills "$out/stills/truth.json" "$out/stills-pages20.jsonl" | tail -1
for sequence in "$out"/video/*/; do
    name=$(basename "$sequence")
    "$bin/kivo-bench" track "$out/pages.xml" "$sequence" --focal 1000 >"$out/video-$name.jsonl"
    echo "== video: $name"
    python3 $score video "$sequence/truth.json" "$out/video-$name.jsonl" $([[ $name == rest ]] && echo --rest)
done
