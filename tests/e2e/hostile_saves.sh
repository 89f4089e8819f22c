#!/usr/bin/env bash
# Start-up against save files a hostile machine leaves: a FIFO (which must not
# hang it), a file the player cannot read and one that cannot even be moved. The
# permission cases run as an unprivileged user (root reads everything), and are
# skipped with a message where there is none.
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

run() {  # run DIR [runner...]: start-up and one dump, at most 20 s
  local dir=$1; shift
  printf 'dump\n' | timeout 20 "$@" "$bin" --headless --data-dir "$dir" --clock 1700000000 --script - \
    >"$dir.out" 2>"$dir.err"
}

whole_new_record() {  # the save file is 5444 bytes (a new game was saved)
  [ "$(stat -c %s "$1/uCPondrel.101" 2>/dev/null || echo 0)" -eq 5444 ]
}

# A FIFO at the save path: kept aside, not waited on.
dir=$work/fifo; mkdir "$dir"; mkfifo "$dir/uCPondrel.101"
if run "$dir"; then
  kept=$(find "$dir" -maxdepth 1 -name 'uCPondrel.101.damaged-*' -type p | wc -l)
  [ "$kept" -eq 1 ] || fail "the FIFO was not kept aside"
  whole_new_record "$dir" || fail "no new record after the FIFO"
else
  fail "start-up with a FIFO at the save path ended with $? (124: hung)"
fi

runner=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null && getent passwd nobody >/dev/null; then
    runner=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
    user=nobody
  else
    echo "skipped: running as root with no unprivileged user to load as"
    [ "$fails" -eq 0 ] && exit 77 || exit 1
  fi
else
  user=$(id -un)
fi
# What the player's save holds: 999 coins, scrambled or not, it only has to survive.
head -c 5444 /dev/urandom >"$work/precious"

# Unreadable: kept aside with every byte, and a new game saved.
dir=$work/unreadable; mkdir "$dir"; cp "$work/precious" "$dir/uCPondrel.101"
chown -R "$user" "$dir"; chmod 000 "$dir/uCPondrel.101"
(cd "$work" && run "$dir" "${runner[@]}") || fail "start-up with an unreadable save ended with $?"
kept=$(find "$dir" -maxdepth 1 -name 'uCPondrel.101.damaged-*')
if [ -z "$kept" ]; then
  fail "the unreadable save was not kept aside: $(cat "$dir.err")"
else
  cmp -s "$kept" "$work/precious" || fail "the kept-aside save differs from the player's"
  grep -qF "$kept" "$dir.err" || fail "the log does not say where the save went"
fi
whole_new_record "$dir" || fail "no new record after the unreadable save"

# Unreadable in a directory that cannot be written: nothing can move it, so the
# game plays on a record in memory and never replaces the file.
dir=$work/stuck; mkdir "$dir"; cp "$work/precious" "$dir/uCPondrel.101"
chown -R "$user" "$dir"; chmod 000 "$dir/uCPondrel.101"; chmod 555 "$dir"
(cd "$work" && run "$dir" "${runner[@]}") || fail "start-up in a read-only directory ended with $?"
chmod 755 "$dir"; chmod 644 "$dir/uCPondrel.101"
cmp -s "$dir/uCPondrel.101" "$work/precious" || fail "the save in the read-only directory changed"
grep -q "not saved" "$dir.err" || fail "the log does not say the game is not saved: $(cat "$dir.err")"
grep -q '"coin":10' "$dir.out" || fail "no new game in memory"

[ "$fails" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
