#!/usr/bin/env bash
# Builds with the sanitizers and runs the tests. Arguments go to CTest: ./test.sh -R engine
# Works as root and through sudo; KIVO_JOBS bounds the parallel jobs (the number of processors by default).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh

# Through sudo only the packages need root. The build and the tests run as the user who owns the checkout, so that
# the build folder stays theirs and their compiler cache is the one that is shared.
if ((EUID == 0)) && [[ -n ${SUDO_USER:-} && $SUDO_USER != root ]] &&
    [[ $(stat -c %u .) == "$(id -u "$SUDO_USER" 2>/dev/null)" ]]; then
    exec runuser -u "$SUDO_USER" -- "./$(basename "$0")" "$@"
fi

jobs=${KIVO_JOBS:-$(nproc)}
cmake --preset check >/dev/null
cmake --build --preset check --parallel "$jobs"
ctest --preset check --parallel "$jobs" "$@"
