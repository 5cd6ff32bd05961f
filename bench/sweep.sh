#!/usr/bin/env bash
# The growth of the program's costs with the size of the log: for each count of records and of
# tariffs, on a costed log, the medians of several runs of brevolnt-cli recost, totals, export
# and months, and of months and days with a volume file beside the log, beside two awk passes
# over the same file (one summing a field, one reading and rewriting the file, each with mawk
# and gawk in the C locale and the ratios to the faster), the peak memory of a recost beside
# the file's size, the program's start to its timer bar beside that of a bare window in a
# program of Qt Widgets alone, offscreen and on a display, and the standard window's paths
# (bench_mainwindow).
# Build with -DCMAKE_BUILD_TYPE=Release first. Usage: bench/sweep.sh [BUILD_DIR]
# Environment: RECORDS ("10000 100000 1000000"), TARIFFS ("8 1000"), RUNS (5), STARTS (15, the
# runs of each start-up), DISPLAY (the display to start on; without one a private Xvfb is
# started, with openbox as its window manager when that is installed).
set -euo pipefail
build=${1:-build-bench}
records=${RECORDS:-10000 100000 1000000}
tariffs=${TARIFFS:-8 1000}
runs=${RUNS:-5}
starts=${STARTS:-15}
export LC_ALL=C QT_QPA_PLATFORM=offscreen
cli=$build/cli/brevolnt-cli
work=$(mktemp -d)
# The programs' own notes (the offscreen platform's) would bury the figures.
notes=$work/notes.txt
# The hand-off's lock and socket go where a desktop session keeps them, in a memory file system
# (/run/user/UID): on a disk the sync of the lock file alone costs the start milliseconds.
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
helpers=()
trap 'kill "${helpers[@]}" 2>/dev/null || true; rm -rf "$work" "$runtime"' EXIT

# As in a desktop session, the programs find a session bus; without one, a program on a display
# would wait for a bus to be started for it.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]] && command -v dbus-daemon >/dev/null; then
    if { read -r bus_address && read -r bus_pid; } < <(
        dbus-daemon --session --fork --print-address=1 --print-pid=1 2>>"$notes"); then
        export DBUS_SESSION_BUS_ADDRESS=$bus_address
        helpers+=("$bus_pid")
    fi
fi
display=${DISPLAY:-}
if [[ -z $display ]] && command -v Xvfb >/dev/null; then
    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$work/display" 2>>"$notes" &
    helpers+=("$!")
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    display=:$(cat "$work/display")
    if command -v openbox >/dev/null; then
        DISPLAY=$display openbox >>"$notes" 2>&1 &
        helpers+=("$!")
        sleep 1
    fi
fi

# The median of the numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The median wall time in milliseconds of runs of the command, its output thrown away.
timed() {
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | median | awk '{ printf "%.1f", $1 / 1000 }'
}
row() { # name, ms, yardstick name, yardstick ms, goal
    awk -v n="$1" -v ms="$2" -v yn="$3" -v y="$4" -v g="$5" \
        'BEGIN { printf "  %-22s %10.1f ms  %6.2fx %-12s goal %s\n", n, ms, ms / y, yn, g }'
}
# The first number on the line of the output that begins with the text.
figure() { grep "^$1" | head -n 1 | awk -F': ' '{ print $2 + 0 }'; }
# The program's start over the home beside the bare window's, run by turns so that both meet the
# same load of the machine, on the platform the environment names.
start_rows() { # home, platform
    local bar=() loaded=() standard=() bare=() text=() turns=() out bare_ms
    for _ in $(seq "$starts"); do
        out=$(XDG_RUNTIME_DIR=$runtime "$build/bench/bench_startup" "$1" "$(date +%s%N)" 2>>"$notes")
        bar+=("$(figure "timer bar" <<<"$out")")
        loaded+=("$(figure "log of" <<<"$out")")
        standard+=("$(figure "standard window" <<<"$out")")
        out=$(XDG_RUNTIME_DIR=$runtime "$build/bench/bench_bare_window" "$(date +%s%N)" 2>>"$notes")
        bare+=("$(figure "bare window" <<<"$out")")
        out=$(XDG_RUNTIME_DIR=$runtime "$build/bench/bench_bare_window" "$(date +%s%N)" --text 2>>"$notes")
        text+=("$(figure "bare window" <<<"$out")")
        turns+=("$(awk -v b="${bar[-1]}" -v y="${bare[-1]}" 'BEGIN { print b / y }')")
    done
    bare_ms=$(printf '%s\n' "${bare[@]}" | median)
    echo "  start-up, $2 (bare window $bare_ms ms):"
    row "start to timer bar" "$(printf '%s\n' "${bar[@]}" | median)" "bare window" "$bare_ms" "1.5x"
    # The machine's speed drifts between turns; the ratio within each turn does not drift with it.
    printf '%s\n' "${turns[@]}" | sort -n | awk '{ v[NR] = $1 } END {
        printf "  %-22s %13s  %6.2fx %-12s quartiles %.2fx to %.2fx\n", "  turn by turn", "",
            v[int((NR + 1) / 2)], "bare window", v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)] }'
    row "bare window, one text" "$(printf '%s\n' "${text[@]}" | median)" "bare window" "$bare_ms" "-"
    row "start to log totalled" "$(printf '%s\n' "${loaded[@]}" | median)" "bare window" \
        "$bare_ms" "-"
    row "start to standard window" "$(printf '%s\n' "${standard[@]}" | median)" "bare window" \
        "$bare_ms" "-"
}

# The yardsticks: a plain sum of a numeric field, and a read and rewrite of every line; each run
# with mawk and with gawk (LC_ALL=C above), the faster taken, so that no ratio flatters the
# program by a slow awk.
awks=()
for awk in mawk gawk; do
    command -v "$awk" >/dev/null && awks+=("$awk")
done
[[ ${#awks[@]} -gt 0 ]] || { echo "neither mawk nor gawk is installed" >&2; exit 1; }
awk_sum() { "$1" -F'\t' '{ s += $5 } END { print s }' "$2"; }
awk_rewrite() { "$1" -F'\t' -v OFS='\t' '{ $5 = $5; print }' "$2" >"$3"; }
# A line with every awk's time of the pass; the faster awk and its time in yard_awk, yard_ms.
yardstick() { # label, pass, its arguments
    local best='' best_ms='' ms awk times=()
    for awk in "${awks[@]}"; do
        ms=$(timed "$2" "$awk" "${@:3}")
        times+=("$awk $ms ms")
        if [[ -z $best_ms ]] || awk -v a="$ms" -v b="$best_ms" 'BEGIN { exit !(a < b) }'; then
            best=$awk best_ms=$ms
        fi
    done
    printf '  %-22s %s\n' "$1" "$(printf '%s, ' "${times[@]}" | sed 's/, $//')"
    yard_awk=$best yard_ms=$best_ms
}
cli_run() { "$cli" --home "$1" "${@:2}"; }

echo "medians of $runs runs; ratios are to the yardstick named"
declare -A recost
for n in $records; do
    for t in $tariffs; do
        home=$work/$n-$t
        mkdir -m 700 "$home"
        "$build/bench/make_bench_files" "$home" "$n" "$t" --volumes 2>>"$notes"
        log=$home/brevolnt.bvl
        # Only the months and days with volumes see the volume file; every other figure is that
        # of a log without one.
        mv "$home/brevolnt.bvv" "$home/volumes.aside"
        mib=$(awk -v b="$(stat -c %s "$log")" 'BEGIN { printf "%.1f", b / 1048576 }')
        echo "$n costed records, $t tariffs, log file $mib MiB"
        yardstick "awk sum of a field" awk_sum "$log"
        sum_awk=$yard_awk sum=$yard_ms
        yardstick "awk read and rewrite" awk_rewrite "$log" "$home/awk.out"
        rewrite_awk=$yard_awk rewrite=$yard_ms
        recost[$n-$t]=$(timed cli_run "$home" recost)
        row "recost" "${recost[$n-$t]}" "$rewrite_awk rewrite" "$rewrite" "2x"
        row "totals" "$(timed cli_run "$home" totals)" "$sum_awk sum" "$sum" "1.5x"
        row "export -o FILE" "$(timed cli_run "$home" export -o "$home/export.csv")" \
            "$rewrite_awk rewrite" "$rewrite" "2x"
        row "report" "$(timed cli_run "$home" report)" "$rewrite_awk rewrite" "$rewrite" "1x"
        row "cost of one session" "$(timed cli_run "$home" cost 0 00:10:00 2030-01-01T10:00)" \
            "$sum_awk sum" "$sum" "-"
        row "months" "$(timed cli_run "$home" months)" "$rewrite_awk rewrite" "$rewrite" "0.5x"
        row "months --billing" "$(timed cli_run "$home" months --billing)" "$rewrite_awk rewrite" \
            "$rewrite" "0.5x"
        row "budget" "$(timed cli_run "$home" budget)" "$rewrite_awk rewrite" "$rewrite" "0.5x"
        row "compare" "$(timed cli_run "$home" compare "$home/brevolnt.sdf")" "$rewrite_awk rewrite" \
            "$rewrite" "1x"
        row "compare --months" "$(timed cli_run "$home" compare "$home/brevolnt.sdf" --months)" \
            "$rewrite_awk rewrite" "$rewrite" "1x"
        mv "$home/volumes.aside" "$home/brevolnt.bvv"
        vmib=$(awk -v b="$(stat -c %s "$home/brevolnt.bvv")" 'BEGIN { printf "%.1f", b / 1048576 }')
        echo "  with a volume file of $vmib MiB beside the log:"
        row "months" "$(timed cli_run "$home" months)" "$rewrite_awk rewrite" "$rewrite" "0.5x"
        row "months --billing" "$(timed cli_run "$home" months --billing)" "$rewrite_awk rewrite" \
            "$rewrite" "0.5x"
        row "days" "$(timed cli_run "$home" days)" "$rewrite_awk rewrite" "$rewrite" "0.5x"
        for streamed in "months --billing" days; do
            # shellcheck disable=SC2086 # the command's words
            peak=$(/usr/bin/time -f %M "$cli" --home "$home" $streamed 2>&1 >/dev/null | tail -n 1)
            awk -v k="$peak" -v m="$mib" -v n="${streamed%% *} peak memory" \
                'BEGIN { printf "  %-22s %10.1f MiB %6.2fx the log file   goal 1.5x\n", n, k / 1024, k / 1024 / m }'
        done
        mv "$home/brevolnt.bvv" "$home/volumes.aside"
        peak=$(/usr/bin/time -f %M "$cli" --home "$home" recost 2>&1 >/dev/null | tail -n 1)
        awk -v k="$peak" -v m="$mib" \
            'BEGIN { printf "  %-22s %10.1f MiB %6.2fx the log file   goal 3x\n", "recost peak memory", k / 1024, k / 1024 / m }'
        # The commands that read the log as a stream hold no more than a part of it.
        for streamed in report "months --billing" budget "compare $home/brevolnt.sdf"; do
            # shellcheck disable=SC2086 # the command's words
            peak=$(/usr/bin/time -f %M "$cli" --home "$home" $streamed 2>&1 >/dev/null | tail -n 1)
            awk -v k="$peak" -v m="$mib" -v n="${streamed%% *} peak memory" \
                'BEGIN { printf "  %-22s %10.1f MiB %6.2fx the log file   goal 1.5x\n", n, k / 1024, k / 1024 / m }'
        done
        start_rows "$home" offscreen
        if [[ -n $display ]]; then
            DISPLAY=$display QT_QPA_PLATFORM=xcb start_rows "$home" "on $display"
        fi
        echo "  the standard window:"
        XDG_RUNTIME_DIR=$home "$build/bench/bench_mainwindow" "$n" "$t" "$runs" 2>>"$notes" |
            sed 's/^/    /'
    done
done
for n in $records; do
    if [[ -n ${recost[$n-8]:-} && -n ${recost[$n-1000]:-} ]]; then
        awk -v n="$n" -v a="${recost[$n-1000]}" -v b="${recost[$n-8]}" \
            'BEGIN { printf "recost of %d records with 1000 tariffs: %.2fx that with 8 (goal 1.2x)\n", n, a / b }'
    fi
done
