#!/usr/bin/env bash
# The real program idling beside the dialler: the share of one core it uses over a while, read
# from /proc. Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-30}
home=$(mktemp -d)
pid=
# The home goes only once the program has ended: it writes its settings there as it ends.
finish() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap finish EXIT
head -c 1024 /dev/zero | tr '\0' '0' > "$home/ports"
printf '[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=%s\r\n' "$home/ports" > "$home/brevolnt.ini"
BREVOLNT_HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen "$build/app/brevolnt" &
pid=$!
sleep 3
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
awk -v used="$((after - before))" -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "idle for %d s: %.3f s of CPU, %.4f %% of one core\n", s, used / hz, used / hz / s * 100 }'
