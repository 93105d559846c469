#!/usr/bin/env bash
# Installs the missing packages, builds the optimised program and starts it. Arguments go to the program:
# ./run.sh --device tablet --locale de_DE
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kivo-catalog
exec build/release/bin/kivo-catalog "$@"
