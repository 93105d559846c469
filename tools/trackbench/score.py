#!/usr/bin/env python3
"""Scores the page tracker's output (one JSON line a frame, from `kivo-bench track`) against a benchmark's truth.

    score.py stills TRUTH.json OUTPUT.jsonl
    score.py video TRUTH.json OUTPUT.jsonl [--rest]

A hit is the right page with each of its four corners within 2% of the page's diagonal. A wrong page is a page
reported that the frame does not show. A video frame's truth may also list pages that are only partly in view
("partly": less than a fifth of the page): they are not expected, and one reported where it lies is not wrong.
"""
import json
import math
import statistics
import sys
from collections import defaultdict


def load(truth_path, output_path):
    with open(truth_path) as f:
        truth = json.load(f)
    with open(output_path) as f:
        output = {line["frame"]: line for line in map(json.loads, filter(str.strip, f))}
    return truth, output


def corner_errors(seen, expected):
    return [math.dist(a, b) for a, b in zip(seen, expected)]


def diagonal(corners):
    return max(math.dist(corners[0], corners[2]), math.dist(corners[1], corners[3]))


def judge(expected_pages, reported_pages, partly=()):
    """Per expected page whether it was hit and its mean corner error; and the count of wrong pages. A page of
    `partly` reported where it lies counts neither way."""
    reported = {page["name"]: page["corners"] for page in reported_pages}
    for page in partly:
        seen = reported.get(page["name"])
        if seen is not None and max(corner_errors(seen, page["corners"])) <= 0.02 * diagonal(page["corners"]):
            del reported[page["name"]]
    results = []
    for page in expected_pages:
        seen = reported.get(page["name"])
        if seen is None:
            results.append((False, None))
            continue
        errors = corner_errors(seen, page["corners"])
        results.append((max(errors) <= 0.02 * diagonal(page["corners"]), sum(errors) / 4))
    names = {page["name"] for page in expected_pages}
    wrong = sum(1 for name in reported if name not in names)
    return results, wrong


def percentile(values, fraction):
    if not values:
        return 0.0
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(math.ceil(fraction * len(ordered))) - 1)]


def stills(truth, output):
    by_category = defaultdict(lambda: {"pages": 0, "hits": 0, "wrong": 0, "frames": 0, "errors": [], "ms": []})
    everything = by_category["all"]
    for frame, expected in truth.items():
        line = output.get(frame, {"ms": 0, "pages": []})
        results, wrong = judge(expected["pages"], line["pages"])
        for bucket in (by_category[expected["category"]], everything):
            bucket["frames"] += 1
            bucket["pages"] += len(results)
            bucket["hits"] += sum(1 for hit, _ in results if hit)
            bucket["errors"] += [error for hit, error in results if hit]
            bucket["wrong"] += wrong
            bucket["ms"].append(line["ms"])
    print(f"{'category':16} {'frames':>6} {'hits':>9} {'wrong':>5} {'median px':>9} {'median ms':>9}")
    for name, bucket in sorted(by_category.items(), key=lambda item: item[0] == "all"):
        share = f"{100 * bucket['hits'] / bucket['pages']:.1f}%" if bucket["pages"] else "-"
        error = f"{statistics.median(bucket['errors']):.3f}" if bucket["errors"] else "-"
        print(f"{name:16} {bucket['frames']:6} {share:>9} {bucket['wrong']:5} {error:>9} "
              f"{statistics.median(bucket['ms']):9.1f}")


def video(truth, output, rest):
    frames = sorted(truth)
    hits = pages = wrong = 0
    errors, ms = [], []
    tracks = defaultdict(list)
    present_from = present_to = found_at = lost_at = None
    entries, waits, waiting, was_present = 0, [], None, False
    for index, frame in enumerate(frames):
        expected = truth[frame]["pages"]
        line = output.get(frame, {"ms": 0, "pages": []})
        ms.append(line["ms"])
        results, bad = judge(expected, line["pages"], truth[frame].get("partly", ()))
        wrong += bad
        pages += len(results)
        hits += sum(1 for hit, _ in results if hit)
        errors += [error for hit, error in results if hit]
        if expected:
            present_to = index
            if present_from is None:
                present_from = index
        # Each time a page comes into view, the frames until the tracker reports one.
        if expected and not was_present:
            entries += 1
            waiting = index
        if waiting is not None and any(hit for hit, _ in results):
            waits.append(index - waiting)
            waiting = None
        was_present = bool(expected)
        if line["pages"]:
            lost_at = index
            if found_at is None:
                found_at = index
        for page in line["pages"]:
            tracks[page["name"]].append(page["corners"])
    print(f"frames {len(frames)}, hits {100 * hits / max(1, pages):.1f}% of {pages} page views, wrong pages {wrong}")
    if errors:
        print(f"corner error: median {statistics.median(errors):.3f} px")
    print(f"time: median {statistics.median(ms):.1f} ms, 95th percentile {percentile(ms, 0.95):.1f} ms")
    if present_from is not None and found_at is not None:
        print(f"found after {found_at - present_from} frames, lost after {lost_at - present_to} frames")
    if entries > 1:
        print(f"came into view {entries} times; found after {waits} frames")
    if rest:
        for name, track in tracks.items():
            spread = []
            for corner in range(4):
                for axis in range(2):
                    values = [corners[corner][axis] for corners in track]
                    spread.append(statistics.pstdev(values))
            print(f"jitter of page {name}: {math.sqrt(sum(s * s for s in spread) / len(spread)):.3f} px "
                  f"(root mean square of the corners' standard deviations)")


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("stills", "video"):
        sys.exit(__doc__)
    truth, output = load(sys.argv[2], sys.argv[3])
    if sys.argv[1] == "stills":
        stills(truth, output)
    else:
        video(truth, output, "--rest" in sys.argv[4:])


if __name__ == "__main__":
    main()
