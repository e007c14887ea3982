#!/usr/bin/env bash
# on_xvfb.sh COMMAND...: runs COMMAND on a virtual X server of its own.
# A random first display number: xvfb-runs started at the same moment by
# parallel tests would otherwise race for the same free one.
exec xvfb-run --auto-servernum --server-num=$((200 + RANDOM % 600)) \
    --server-args="-screen 0 1280x1024x24 -noreset" "$@"
