#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own and returns its status.
#   tools/with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/x11-window.sh"
tarvel_start_xvfb || exit 1
"$@"
