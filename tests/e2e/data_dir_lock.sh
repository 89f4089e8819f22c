#!/usr/bin/env bash
# One process per data directory: a second one on the same directory is refused
# with one line naming it and status 2, before it touches anything there; other
# directories are not affected. Leftover temporary files of a killed save are
# removed by the process that holds the directory, and nothing else is.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
other=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$dir" "$other"' EXIT

# Leftovers of killed saves, and names that only look like them.
touch "$dir/uCPondrel.101.tmp" "$dir/.uCPondrel.101.a1B2c3"
touch "$dir/.uCPondrel.101.abc" "$dir/uCPondrel.101.damaged-20231114-221320" "$dir/notes.txt"

# The first process holds the directory while its script is still open.
mkfifo "$dir/../$(basename "$dir").in"
fifo="$dir/../$(basename "$dir").in"
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$dir" "$other" "$fifo"' EXIT
"$bin" --headless --data-dir "$dir" --clock 1700000000 --script - <"$fifo" >"$other/first.out" 2>/dev/null &
holder=$!
exec 3>"$fifo"
echo dump >&3
for _ in $(seq 100); do [ -s "$other/first.out" ] && break; sleep 0.05; done
[ -s "$other/first.out" ] || { echo "the first process did not start"; exit 1; }

[ ! -e "$dir/uCPondrel.101.tmp" ] || { echo "leftover uCPondrel.101.tmp kept"; exit 1; }
[ ! -e "$dir/.uCPondrel.101.a1B2c3" ] || { echo "leftover .uCPondrel.101.a1B2c3 kept"; exit 1; }
for keep in .uCPondrel.101.abc uCPondrel.101.damaged-20231114-221320 notes.txt uCPondrel.101; do
  [ -e "$dir/$keep" ] || { echo "$keep was removed"; exit 1; }
done

# A second process on the same directory: refused, and leaves the holder's files alone.
touch "$dir/.uCPondrel.101.zzzzzz"
before=$(md5sum <"$dir/uCPondrel.101")
set +e
printf 'dump\n' | timeout 20 "$bin" --headless --data-dir "$dir" --script - >"$other/second.out" 2>"$other/second.err"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "second process ended with $status"; cat "$other/second.err"; exit 1; }
[ "$(wc -l <"$other/second.err")" -eq 1 ] || { echo "expected one line:"; cat "$other/second.err"; exit 1; }
grep -qF "$dir" "$other/second.err" || { echo "the line does not name $dir:"; cat "$other/second.err"; exit 1; }
[ ! -s "$other/second.out" ] || { echo "the second process ran its script"; exit 1; }
[ -e "$dir/.uCPondrel.101.zzzzzz" ] || { echo "the refused process removed a file"; exit 1; }
[ "$(md5sum <"$dir/uCPondrel.101")" = "$before" ] || { echo "the refused process changed the save"; exit 1; }

# A window on the same directory is refused the same way, before it opens anything.
set +e
DISPLAY= timeout 20 "$bin" --data-dir "$dir" >/dev/null 2>"$other/window.err"
status=$?
set -e
[ "$status" -eq 2 ] && grep -qF "$dir" "$other/window.err" \
  || { echo "a window on a held directory ended with $status:"; cat "$other/window.err"; exit 1; }

# Another directory runs at the same time.
printf 'dump\n' | "$bin" --headless --data-dir "$other/run" --script - >/dev/null 2>&1 \
  || { echo "a run on another directory was refused"; exit 1; }

# Once the holder has ended, the directory is free again.
exec 3>&-
wait "$holder"
holder=
printf 'dump\n' | "$bin" --headless --data-dir "$dir" --script - >/dev/null 2>&1 \
  || { echo "the directory stayed locked after its process ended"; exit 1; }

# A lock file that cannot be trusted refuses the start like a held one, and the
# save is not touched: a directory, a symlink or a FIFO planted as pondrel.lock.
before=$(md5sum <"$dir/uCPondrel.101")
for plant in directory symlink fifo; do
  rm -rf "$dir/pondrel.lock"
  case $plant in
    directory) mkdir "$dir/pondrel.lock" ;;
    symlink) ln -s "$dir/notes.txt" "$dir/pondrel.lock" ;;
    fifo) mkfifo "$dir/pondrel.lock" ;;
  esac
  set +e
  printf 'dump\n' | timeout 20 "$bin" --headless --data-dir "$dir" --script - >"$other/planted.out" 2>"$other/planted.err"
  status=$?
  set -e
  [ "$status" -eq 2 ] && [ "$(wc -l <"$other/planted.err")" -eq 1 ] && grep -qF "$dir" "$other/planted.err" \
    || { echo "a lock file that is a $plant: status $status"; cat "$other/planted.err"; exit 1; }
  [ ! -s "$other/planted.out" ] || { echo "a lock file that is a $plant: the script ran"; exit 1; }
done
[ "$(md5sum <"$dir/uCPondrel.101")" = "$before" ] || { echo "a refused start changed the save"; exit 1; }
echo "1 passed, 0 failed"
