#!/usr/bin/env bash
# Installs the reference glTF validator that the tests run, and the converter that brings older glTF files to 2.0,
# pinned by package-lock.json, into the folder given. The converter's 3D library is held at a release that runs on
# Node.js 20.
# Uses npm's cache first, so that it works offline once the cache holds the packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
into=$1
mkdir -p "$into"
installed() { [[ -d $into/node_modules/gltf-validator && -d $into/node_modules/gltf-pipeline ]]; }
if cmp -s "$here/package-lock.json" "$into/package-lock.json" && installed; then
    exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$into/"
npm ci --prefix "$into" --prefer-offline --no-audit --no-fund --loglevel=error
