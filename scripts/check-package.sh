#!/usr/bin/env bash
# Checks the Debian package of Brevolant with lintian (no errors allowed), then installs it into
# a fresh minimal Debian 12 root and checks that it runs there with nothing but the packages it
# depends on: brevolnt-cli answers, and brevolnt starts under a virtual display and opens its
# installed help. Takes the .deb as its argument, or builds it with scripts/package.sh. Needs
# root for debootstrap and chroot, and about 600 MB in the temporary folder; the root is removed
# again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) -ne 0 ]]; then
    exec sudo "$0" "$@"
fi
if [[ $# -gt 0 ]]; then
    deb=$(realpath "$1")
else
    deb=$(scripts/package.sh)
fi
shot=$(dirname "$deb")/clean-root-help.png
for tool in debootstrap imagemagick lintian; do
    if ! dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'install ok installed'; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$tool"
    fi
done

echo "Checking the package with lintian"
lintian --fail-on error "$deb"
# The binaries carry the distribution's hardening and no section that an installed binary has no
# use for; what lintian would flag by mistake is overridden in the package, with the reason.
flagged=$(lintian --display-info "$deb" | grep -E ': (hardening-|binary-has-unneeded-section)' || true)
if [[ -n $flagged ]]; then
    echo "$flagged" >&2
    echo "FAIL: the package's binaries are not hardened as the distribution's are" >&2
    exit 1
fi

# The root takes the Debian mirror this machine's apt uses.
mirror=$(scripts/debian-mirror.sh)

root=$(mktemp -d /tmp/brevolant-root.XXXXXX)
# apt downloads as the user _apt, who must be able to enter the root.
chmod 755 "$root"
cleanup() {
    for mounted in "$root/dev/pts" "$root/proc"; do
        if mountpoint -q "$mounted"; then
            umount "$mounted"
        fi
    done
    # Never remove a tree that still has a file system of this machine mounted in it.
    if ! findmnt -rn -o TARGET | grep -q "^$root/"; then
        rm -rf "$root"
    fi
}
trap cleanup EXIT

echo "Making a Debian 12 root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
echo "deb $mirror bookworm-updates main" >>"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc"
# A devpts of its own, not this machine's, for the terminals that dpkg opens.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
cp "$deb" "$root/tmp/"
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
in_root apt-get update -qq
# Without recommends, so that the package's own dependencies must carry it.
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
in_root brevolnt-cli --version
in_root brevolnt-cli --help >/dev/null

# Only the display and the tools that drive it come on top of the package.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth x11-apps xdotool >/dev/null
cat >"$root/tmp/open-help.sh" <<'EOF'
#!/bin/bash
# The first start asks for the modem port; the dialog's Help opens the port's help topic.
set -u
export BREVOLNT_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
brevolnt & pid=$!
for _ in $(seq 50); do
    dialog=$(xdotool search --name '^Select Port' 2>/dev/null | head -n 1)
    [[ -n $dialog ]] && break
    sleep 0.2
done
if [[ -z $dialog ]]; then
    echo "brevolnt showed no Select Port dialog" >&2
    kill "$pid"
    exit 1
fi
# No window manager runs to hand the focus over: a click into the dialog's margin takes it,
# then Alt+H presses the dialog's Help button.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 10)) $((Y + HEIGHT - 5)) click 1 key alt+h
for _ in $(seq 50); do
    help=$(xdotool search --name '^Brevolant Help - ' 2>/dev/null | head -n 1)
    [[ -n $help ]] && break
    sleep 0.2
done
sleep 1
xwd -root -silent >/tmp/help.xwd
[[ -n $help ]] && xdotool getwindowname "$help"
kill "$pid"
wait "$pid" 2>/dev/null
[[ -n $help ]]
EOF
chmod +x "$root/tmp/open-help.sh"
status=0
in_root xvfb-run -a -s '-screen 0 1024x768x24' /tmp/open-help.sh || status=$?
if [[ -s $root/tmp/help.xwd ]]; then
    convert "xwd:$root/tmp/help.xwd" "$shot"
    echo "Screenshot: $shot"
fi
if [[ $status -ne 0 ]]; then
    echo "FAIL: brevolnt did not open its help in the clean root" >&2
    exit 1
fi
echo "The package installs and runs on a clean Debian 12."
