#!/usr/bin/env bash
# Bad arguments and output places: the game ends with exit code 2 and exactly one line that
# names the problem. Usage: cli_exits.sh NIBBET
set -uo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '0 key left\n' >"$tmp/r.txt"
mkdir "$tmp/folder"
truncate -s 300M "$tmp/huge.txt"
failed=0
# args | text the one line must hold
while IFS='|' read -r args text; do
    [ -z "$args" ] && continue
    args=${args//TMP/$tmp}
    text=${text//TMP/$tmp}
    # shellcheck disable=SC2086
    err=$("$game" --headless --data-dir "$tmp/data" $args 2>&1 >/dev/null)
    rc=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$rc" != 2 ] || [ "$lines" != 1 ] || [[ "$err" != *"$text"* ]]; then
        echo "FAIL: $args -> rc $rc, $lines lines: $err"
        failed=1
    fi
done <<'CASES'
--replay TMP/folder|TMP/folder: not a replay file but a folder
--replay /dev/zero|/dev/zero: not a replay file but a device or pipe
--replay TMP/huge.txt|larger than any replay
--replay TMP/r.txt --record TMP/r.txt|--record: TMP/r.txt is the replay being played
--replay TMP/r.txt --record TMP/./r.txt|is the replay being played
--record TMP/missing/out.txt|cannot write the record file
--record /dev/full --frames 3|/dev/full: cannot write the record file
--dump-state /dev/full|/dev/full: cannot write the state dump
--dump-state TMP/missing/s.json|cannot write the state dump
--screenshot 0:TMP/missing/a.png|cannot write the screenshot
--screenshot 0:/dev/full|cannot write the screenshot
--frames 5 --screenshot 5:TMP/a.png|frame 5 is past the last frame
CASES
exit $failed
