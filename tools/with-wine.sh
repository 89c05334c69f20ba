#!/bin/bash
# Runs one command with a Wine environment around it: a fresh copy of the
# prefix template, a private Xvfb, a persistent wine server. Everything is
# ended and removed afterwards, whatever the command's outcome.
#
#   tools/with-wine.sh ctest --preset win64
#   tools/with-wine.sh ctest --test-dir build/<you>-win64 -R Startup
#
# The command's exit status is this script's.
set -u
source "$(dirname "$0")/wine-env.sh"

if [ $# -eq 0 ]; then
    echo "usage: $0 command [arguments...]" >&2
    exit 2
fi

trap velk_wine_cleanup EXIT
trap 'exit 130' INT TERM

velk_wine_prefix || { velk_log "could not prepare a Wine prefix"; exit 1; }
velk_xvfb_start || exit 1
velk_wineserver_start || { velk_log "could not start the wine server"; exit 1; }

"$@"
