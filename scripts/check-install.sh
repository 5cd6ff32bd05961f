#!/usr/bin/env bash
# Installs Brevolant into a temporary prefix and checks the installed tree: the layout, the menu
# entry and metadata against their validators, the manual pages, and that the manual page and
# the shell completion name the commands that brevolnt-cli --help lists.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The validators are needed only here, not to build or run the program.
tools=(desktop-file-utils appstream man-db)
missing=()
for package in "${tools[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

cmake -S . -B build-install-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBREVOLNT_BENCH=OFF >/dev/null
cmake --build build-install-check -j"$(nproc)"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build-install-check --prefix "$prefix" >/dev/null

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for file in bin/brevolnt bin/brevolnt-cli libexec/brevolnt/brevolnt-cli-draw \
    share/brevolnt/help/index.json share/brevolnt/help/style.css \
    share/brevolnt/help/topics/contents.html \
    share/applications/brevolnt.desktop \
    share/icons/hicolor/scalable/apps/brevolnt.svg share/icons/hicolor/48x48/apps/brevolnt.png \
    share/icons/hicolor/symbolic/apps/brevolnt-symbolic.svg \
    share/metainfo/io.brevolant.Brevolant.metainfo.xml \
    share/man/man1/brevolnt.1.gz share/man/man1/brevolnt-cli.1.gz share/man/man5/brevolnt.5.gz \
    share/lintian/overrides/brevolant \
    share/doc/brevolant/changelog.gz \
    share/bash-completion/completions/brevolnt-cli; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -x $prefix/bin/brevolnt && -x $prefix/bin/brevolnt-cli && -x $prefix/libexec/brevolnt/brevolnt-cli-draw ]] ||
    fail "the programs are not executable"

desktop-file-validate "$prefix/share/applications/brevolnt.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/io.brevolant.Brevolant.metainfo.xml" ||
    fail "appstreamcli validate"
for page in "$prefix"/share/man/man1/*.1.gz "$prefix"/share/man/man5/*.5.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done
completion=$prefix/share/bash-completion/completions/brevolnt-cli
bash -n "$completion" || fail "the completion does not parse"

"$prefix/bin/brevolnt-cli" --version || fail "the installed brevolnt-cli does not run"
# A command that draws is handed over to the drawing program, which answers a chart without a
# file to draw in.
chart=$("$prefix/bin/brevolnt-cli" chart 2>&1 || true)
grep -q "chart needs -o" <<<"$chart" || fail "the installed brevolnt-cli does not find its drawing program"
# The command names are the first word of each line indented by two under "Commands:"; their
# summaries below them are indented further.
commands=$("$prefix/bin/brevolnt-cli" --help |
    sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\)\( .*\)\?$/\1/p')
[[ -n $commands ]] || fail "brevolnt-cli --help lists no commands"
completed=" $(sed -n 's/^ *commands="\(.*\)"$/\1/p' "$completion") "
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/brevolnt-cli.1.gz" 2>/dev/null |
    sed -n '/^COMMANDS/,/^[A-Z]/s/^       \([a-z]\+\)\( .*\)\?$/\1/p')
for command in $commands; do
    [[ $completed == *" $command "* ]] || fail "the completion misses the command $command"
    grep -qx "$command" <<<"$manual" || fail "the manual page misses the command $command"
done
for command in $completed $manual; do
    grep -qx "$command" <<<"$commands" || fail "$command is documented but brevolnt-cli has no such command"
done

[[ $failed -eq 0 ]] && echo "The installed tree is complete and valid."
exit "$failed"
