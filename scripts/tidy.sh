#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of the check build, or over those whose path
# matches the regular expressions given ("src/core/", "tests/engine/"). Fails on any finding. Build first: the
# build writes the compile commands that clang-tidy reads.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -f build/check/compile_commands.json ]] || { echo "Build the check preset first." >&2; exit 1; }
patterns=("$@")
[[ ${#patterns[@]} -gt 0 ]] || patterns=('/(src|tools|bench|tests)/')
run-clang-tidy-19 -p build/check -quiet -j "${JOBS:-3}" -clang-tidy-binary clang-tidy-19 "${patterns[@]}"
