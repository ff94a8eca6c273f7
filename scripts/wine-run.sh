#!/usr/bin/env bash
# wine-run.sh PROGRAM.exe [ARGS...]: runs a cross-built program under wine in the prefix of
# scripts/windows-env.sh; ctest runs the Windows tests through it (CMAKE_CROSSCOMPILING_EMULATOR).
# shellcheck source=scripts/windows-env.sh
source "$(dirname "$0")/windows-env.sh"
exec wine "$@"
