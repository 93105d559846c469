#!/usr/bin/env bash
# Installs the test provider's npm packages, as its lock file pins them, into FOLDER beside a copy of the provider.
# Nothing is done while FOLDER holds them for the same lock file already.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
mkdir -p "$folder"
cp "$here/provider.mjs" "$folder/"
if cmp -s "$here/package-lock.json" "$folder/package-lock.json" && [[ -d $folder/node_modules/oidc-provider ]]; then
    exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$folder/"
cd "$folder"
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
