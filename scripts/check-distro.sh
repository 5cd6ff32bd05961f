#!/usr/bin/env bash
# Tries the README's two commands as a new user of a Debian release would: in a fresh minimal
# root of SUITE (bookworm, trixie) on a fresh clone of this repository's HEAD, scripts/test.sh,
# then scripts/run.sh until the timer bar is on a virtual display. Says which of them passed.
#
#   scripts/check-distro.sh SUITE
#
# BREVOLNT_DISTRO_ROOTS (default /var/tmp/brevolant-roots) keeps SUITE/, the root debootstrap
# made, reused by later runs, and SUITE-run/, the copy of it that a run works in, kept until the
# next run for a look at its build folders and logs. BREVOLNT_JOBS=N builds and tests with N
# jobs in place of one per core. Needs root, and downloads a whole system the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ne 1 || ! $1 =~ ^[a-z]+$ ]]; then
    echo "Usage: scripts/check-distro.sh SUITE (bookworm, trixie, ...)" >&2
    exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
    exec sudo "$0" "$@"
fi
suite=$1
repo=$(pwd)
roots=${BREVOLNT_DISTRO_ROOTS:-/var/tmp/brevolant-roots}
pristine=$roots/$suite
root=$roots/$suite-run
mirror=$(scripts/debian-mirror.sh)
for tool in debootstrap imagemagick; do
    if ! dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'install ok installed'; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$tool" \
            >/dev/null
    fi
done

mounted_in() {
    findmnt -rn -o TARGET | grep -q "^$1/"
}

mkdir -p "$roots"
if [[ ! -x $pristine/usr/bin/apt-get ]]; then
    echo "Making a minimal $suite root from $mirror"
    rm -rf "$pristine.new"
    debootstrap --variant=minbase "$suite" "$pristine.new" "$mirror" >/dev/null
    echo "deb $mirror $suite main" >"$pristine.new/etc/apt/sources.list"
    echo "deb $mirror $suite-updates main" >>"$pristine.new/etc/apt/sources.list"
    mv "$pristine.new" "$pristine"
fi

# Never remove a tree that still has a file system of this machine mounted in it.
if mounted_in "$root"; then
    echo "Something is still mounted in $root; not touching it" >&2
    exit 1
fi
rm -rf "$root"
echo "Copying the $suite root"
cp -a "$pristine" "$root"
# apt downloads as the user _apt, who must be able to enter the root.
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounts=()
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" || echo "Could not unmount ${mounts[i]}" >&2
    done
    mounts=()
}
trap unmount_all EXIT
mount --bind /proc "$root/proc" && mounts+=("$root/proc")
mount --bind /sys "$root/sys" && mounts+=("$root/sys")
mount --bind /dev "$root/dev" && mounts+=("$root/dev")
# A devpts of its own, not this machine's, for the terminals that dpkg opens.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounts+=("$root/dev/pts")

git clone -q --no-local "$repo" "$root/root/brevolant"
git -C "$root/root/brevolant" checkout -q --detach "$(git rev-parse HEAD)"
echo "Trying $(git log -1 --format='%h %s') on $suite"

in_root() {
    local jobs=()
    # nproc, which sets the job counts of the scripts, answers with OMP_NUM_THREADS when set.
    if [[ -n ${BREVOLNT_JOBS:-} ]]; then
        jobs=(OMP_NUM_THREADS="$BREVOLNT_JOBS")
    fi
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root \
        LANG=C.UTF-8 "${jobs[@]}" /bin/bash -c "cd /root/brevolant && $1"
}

test_status=0
echo "Running scripts/test.sh (log: $root/root/test.log)"
in_root 'scripts/test.sh' >"$root/root/test.log" 2>&1 || test_status=$?
if [[ $test_status -ne 0 ]]; then
    tail -n 60 "$root/root/test.log"
else
    grep -E '^[0-9]+% tests passed' "$root/root/test.log" || true
fi

# Only the tools that find the window and take the screenshot come on top of the README's.
in_root 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xvfb xauth xdotool x11-apps >/dev/null'
cat >"$root/root/show-timer-bar.sh" <<'EOF'
#!/bin/bash
# Starts the README's run command with a modem port already chosen, so that the first-run
# dialog stays away, and waits for the timer bar: a visible window of brevolnt.
set -u
export BREVOLNT_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Modem]\nPort=2\n' >"$BREVOLNT_HOME/brevolnt.ini"
scripts/run.sh >/root/run.log 2>&1 &
pid=$!
bar=
# The run command builds first; give it half an hour.
for _ in $(seq 1800); do
    bar=$(xdotool search --onlyvisible --classname '^brevolnt$' 2>/dev/null | head -n 1)
    [[ -n $bar ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
done
if [[ -z $bar ]]; then
    echo "no window of brevolnt came up" >&2
    kill "$pid" 2>/dev/null
    exit 1
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$bar")"
echo "timer bar ${WIDTH}x${HEIGHT} at $X,$Y"
xwd -root -silent >/root/timer-bar.xwd
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
EOF
chmod +x "$root/root/show-timer-bar.sh"
run_status=0
echo "Running scripts/run.sh under Xvfb (log: $root/root/run.log)"
in_root "xvfb-run -a -s '-screen 0 1024x768x24' /root/show-timer-bar.sh" || run_status=$?
if [[ $run_status -ne 0 ]]; then
    tail -n 40 "$root/root/run.log"
fi
if [[ -s $root/root/timer-bar.xwd ]]; then
    convert "xwd:$root/root/timer-bar.xwd" "$roots/$suite-timer-bar.png"
    echo "Screenshot: $roots/$suite-timer-bar.png"
fi

unmount_all
# The packages downloaded stay with the root for the next run, which installs them afresh.
cp -n "$root"/var/cache/apt/archives/*.deb "$pristine/var/cache/apt/archives/" 2>/dev/null || true
verdict() {
    if [[ $1 -eq 0 ]]; then echo "passed"; else echo "FAILED"; fi
}
echo "$suite: scripts/test.sh $(verdict "$test_status")"
echo "$suite: scripts/run.sh $(verdict "$run_status")"
[[ $test_status -eq 0 && $run_status -eq 0 ]]
