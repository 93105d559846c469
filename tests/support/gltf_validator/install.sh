#!/usr/bin/env bash
# Installs the reference glTF validator that the tests run, pinned by package-lock.json, into the folder given.
# Uses npm's cache first, so that it works offline once the cache holds the package.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
into=$1
mkdir -p "$into"
if cmp -s "$here/package-lock.json" "$into/package-lock.json" && [[ -d $into/node_modules/gltf-validator ]]; then
    exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$into/"
npm ci --prefix "$into" --prefer-offline --no-audit --no-fund --loglevel=error
