#!/usr/bin/env bash
# Builds with the sanitizers and runs the tests. Arguments go to CTest: ./test.sh -R engine
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset check >/dev/null
cmake --build --preset check
ctest --preset check --parallel "$(nproc)" "$@"
