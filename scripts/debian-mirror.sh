#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt uses, for the roots that debootstrap makes.
set -euo pipefail
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
    grep -v -- '-security$' | head -n 1 || true)
if [[ -z $mirror && -f /etc/apt/sources.list ]]; then
    mirror=$(awk '$1 == "deb" && $3 !~ /-security$/ { print $2; exit }' /etc/apt/sources.list)
fi
echo "${mirror:-http://deb.debian.org/debian}"
