#!/usr/bin/env python3
"""Scores page finders on the camera benchmark, side by side, as Markdown tables by condition.

    score.py BENCH_DIR NAME=RESULTS_DIR [NAME=RESULTS_DIR ...]

BENCH_DIR is what kivo-camerabench wrote. Each RESULTS_DIR holds the output of `kivo-bench track` (one JSON line a
frame) as stills.jsonl and <sequence>.jsonl, or lines whose frame is named <group>~<frame> in any .jsonl file.

A page counts as expected where at least a quarter of it is in the frame. A hit is the right page with each corner
within 2 % of the page's diagonal. A wrong page is a page reported that is nowhere in the frame.
"""
import json
import math
import pathlib
import statistics
import sys
from collections import defaultdict

EXPECTED_SHARE = 0.25


def load_truth(bench):
    """{group: {frame: truth}} for the stills and each video sequence, frames in order."""
    truth = {"stills": json.loads((bench / "stills" / "truth.json").read_text())}
    for sequence in sorted((bench / "video").iterdir()):
        truth[sequence.name] = json.loads((sequence / "truth.json").read_text())
    return truth


def load_results(folder):
    results = defaultdict(dict)
    for file in sorted(pathlib.Path(folder).glob("*.jsonl")):
        for line in filter(str.strip, file.read_text().splitlines()):
            record = json.loads(line)
            group, _, frame = record["frame"].rpartition("~")
            results[group or file.stem][frame] = record
    return results


def judge(expected, reported):
    """(hits with their mean corner error, expected count, wrong count) for one frame."""
    seen = {page["name"]: page["corners"] for page in reported}
    hits, count = [], 0
    for page in expected:
        if page["share"] < EXPECTED_SHARE:
            continue
        count += 1
        corners = seen.get(page["name"])
        if corners is None:
            continue
        errors = [math.dist(a, b) for a, b in zip(corners, page["corners"])]
        diagonal = max(math.dist(page["corners"][0], page["corners"][2]),
                       math.dist(page["corners"][1], page["corners"][3]))
        if max(errors) <= 0.02 * diagonal:
            hits.append(sum(errors) / 4)
    present = {page["name"] for page in expected}
    return hits, count, sum(1 for name in seen if name not in present)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, math.ceil(fraction * len(ordered)) - 1))] if ordered else 0.0


class Tally:
    def __init__(self):
        self.frames = self.expected = self.wrong = 0
        self.errors, self.ms = [], []

    def add(self, hits, expected, wrong, ms):
        self.frames += 1
        self.expected += expected
        self.wrong += wrong
        self.errors += hits
        self.ms.append(ms)

    def found(self):
        return f"{100 * len(self.errors) / self.expected:.0f}%" if self.expected else "-"

    def error(self):
        return f"{statistics.median(self.errors):.2f}" if self.errors else "-"


def still_tallies(truth, results):
    tallies = defaultdict(Tally)
    for frame, expected in truth.items():
        line = results.get(frame, {"ms": 0, "pages": []})
        hits, count, wrong = judge(expected["pages"], line["pages"])
        for name in (expected["category"], "all stills"):
            tallies[name].add(hits, count, wrong, line["ms"])
    return tallies


def video_summary(truth, results):
    """Found share, wrong pages, errors, times and the frames that finding and losing took."""
    tally = Tally()
    frames = sorted(truth)
    entries, exits, tracks = [], [], defaultdict(list)
    run_start = None  # first expected frame of the current stretch in view
    found_in_run = False
    gone_since = None  # first frame that shows nothing of the page after it was in view
    for index, frame in enumerate(frames):
        expected = truth[frame]["pages"]
        line = results.get(frame, {"ms": 0, "pages": []})
        hits, count, wrong = judge(expected, line["pages"])
        tally.add(hits, count, wrong, line["ms"])
        for page in line["pages"]:
            tracks[page["name"]].append(page["corners"])
        if count:
            if run_start is None:
                run_start, found_in_run = index, False
            if hits and not found_in_run:
                entries.append(index - run_start)
                found_in_run = True
            gone_since = None
        else:
            if run_start is not None and not found_in_run:
                entries.append(None)
            run_start = None
            if not expected and gone_since is None and index > 0 and truth[frames[index - 1]]["pages"]:
                gone_since = index
            if gone_since is not None and not line["pages"]:
                exits.append(index - gone_since)
                gone_since = None
    if run_start is not None and not found_in_run:
        entries.append(None)
    jitter = []
    for track in tracks.values():
        if len(track) > 1:
            spreads = [statistics.pstdev(c[k][axis] for c in track) for k in range(4) for axis in range(2)]
            jitter.append(math.sqrt(sum(s * s for s in spreads) / len(spreads)))
    return tally, entries, exits, jitter


def frames_text(value):
    return "never" if value is None else str(value)


def main():
    if len(sys.argv) < 3 or any("=" not in arg for arg in sys.argv[2:]):
        sys.exit(__doc__)
    bench = pathlib.Path(sys.argv[1])
    truth = load_truth(bench)
    methods = [(name, load_results(folder)) for name, folder in (arg.split("=", 1) for arg in sys.argv[2:])]

    print("stills: found % / wrong pages / median corner error (px) / ms median (95th percentile)\n")
    print("| condition | frames | " + " | ".join(name for name, _ in methods) + " |")
    print("|---|---|" + "---|" * len(methods))
    tallies = [still_tallies(truth["stills"], results.get("stills", {})) for _, results in methods]
    for condition in list(dict.fromkeys(t["category"] for t in truth["stills"].values())) + ["all stills"]:
        cells = []
        for t in tallies:
            c = t[condition]
            cells.append(f"{c.found()} / {c.wrong} / {c.error()} / {statistics.median(c.ms):.0f} "
                         f"({percentile(c.ms, 0.95):.0f})")
        print(f"| {condition} | {tallies[0][condition].frames} | " + " | ".join(cells) + " |")

    print("\nvideo: found % / wrong pages / median corner error (px) / ms median (95th percentile); "
          "frames to first find, to find again, to lose after leaving; jitter at rest (px)\n")
    print("| sequence | frames | " + " | ".join(name for name, _ in methods) + " |")
    print("|---|---|" + "---|" * len(methods))
    everything = [Tally() for _ in methods]
    for sequence in (name for name in truth if name != "stills"):
        cells = []
        for (name, results), total in zip(methods, everything):
            tally, entries, exits, jitter = video_summary(truth[sequence], results.get(sequence, {}))
            total.frames += tally.frames
            total.expected += tally.expected
            total.wrong += tally.wrong
            total.errors += tally.errors
            total.ms += tally.ms
            cell = (f"{tally.found()} / {tally.wrong} / {tally.error()} / {statistics.median(tally.ms):.0f} "
                    f"({percentile(tally.ms, 0.95):.0f})")
            if entries:
                cell += f"; first {frames_text(entries[0])}"
            if len(entries) > 1:
                cell += ", again " + ", ".join(frames_text(e) for e in entries[1:])
            if exits:
                cell += ", lost " + ", ".join(map(str, exits))
            if sequence == "at-rest" and jitter:
                cell += f"; jitter {max(jitter):.3f}"
            cells.append(cell)
        print(f"| {sequence} | {len(truth[sequence])} | " + " | ".join(cells) + " |")
    cells = [f"{t.found()} / {t.wrong} / {t.error()} / {statistics.median(t.ms):.0f} ({percentile(t.ms, 0.95):.0f})"
             for t in everything]
    print(f"| all video | {everything[0].frames} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
