#!/usr/bin/env bash
# Installs the packages of packages.txt that this machine lacks. Needs root or sudo only when one is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# A package also counts as there when an installed one provides it (a Node.js build that carries its own npm).
provided=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null | sed -n 's/^installed //p' |
    tr ',' '\n' | sed 's/ *(.*//; s/^ *//' | tr '\n' ' ') "
missing=()
while read -r package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] && continue
    [[ $provided == *" $package "* ]] && continue
    missing+=("$package")
done < <(grep -Ev '^\s*(#|$)' packages.txt)
((${#missing[@]})) || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
((EUID == 0)) || as_root=(sudo "${as_root[@]}")
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
