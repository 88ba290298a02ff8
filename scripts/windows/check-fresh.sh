#!/usr/bin/env bash
# Checks the Windows build from an empty cache in a new minimal Debian root (see check-fresh.sh).
exec bash "$(dirname "$0")/../check-fresh.sh" --windows "$@"
