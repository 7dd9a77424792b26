#!/usr/bin/env bash
# Crash test of the save store. Starts the real game again and again on one preference folder,
# playing by itself, and kills it with SIGKILL at a random moment (seeded). After every kill both
# prefs.json and prefs.json.bak must parse, every entry must decode, no start may log a damaged
# store, and the number of cleared levels on disk may never go back, nor be behind the clears the
# killed run reported: only the level being played may be lost.
# With --strace it also kills one save at each of its system calls (strace's fault injection)
# and checks the same, plus that a backup exists at every one of those moments.
#
# Usage: scripts/crash-test.sh [--kills N] [--jobs J] [--seed S] [--strace] [--work DIR]
#   --kills N   random kills in all (default 40)
#   --jobs J    games run side by side, each on its own preference folder (default 2)
#   --seed S    seeds the kill moments and the games (default 1)
#   --strace    also kill a save at each of its system calls
#   --work DIR  where the folders go (default: a new temporary folder, removed when all passed)
# BALLPOUR names the program (default build/ballpour). Status 0 when every check passed.
set -uo pipefail
cd "$(dirname "$0")/.."

kills=40
jobs=2
seed=1
use_strace=0
work=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --strace) use_strace=1; shift ;;
    --work) work="$2"; shift 2 ;;
    *) echo "crash-test: unknown option $1" >&2; exit 2 ;;
  esac
done

program=$(realpath "${BALLPOUR:-build/ballpour}")
if [ ! -x "$program" ]; then
  echo "crash-test: no program at $program (build first)" >&2
  exit 2
fi
if [ -z "$work" ]; then
  work=$(mktemp -d -t ballpour-crash.XXXXXX)
  remove_work=1
else
  mkdir -p "$work"
  work=$(realpath "$work")
  remove_work=0
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# Levels played by one run before it ends by itself; nearly every run is killed before that.
levels_per_run=10
# Kill moments, milliseconds after the start: the start-up, the title and a few levels.
kill_min_ms=50
kill_max_ms=4000

game() { # game DIR SEED [more options...]: one run of the game on DIR/prefs, logged to DIR/run.log
  local dir="$1" game_seed="$2"
  shift 2
  rm -f "$dir/run.log"
  exec "$program" --headless --fixed-dt 0.05 --seed "$game_seed" --pref-dir "$dir/prefs" \
    --screenshot-dir "$dir/shots" --log "$dir/run.log" "$@" >/dev/null 2>&1
}

clear_count() { # the clearLevel of the saved profile, 0 when there is none
  local file="$1/prefs/prefs.json"
  [ -f "$file" ] || { echo 0; return; }
  jq -r '(.userData // "{}") | fromjson | (.clearLevel // 0)' "$file" 2>/dev/null || echo -1
}

check_files() { # check_files DIR: both files parse and every text entry is JSON. Prints what is wrong.
  local f
  for f in "$1/prefs/prefs.json" "$1/prefs/prefs.json.bak"; do
    [ -f "$f" ] || continue
    if ! jq -e 'type == "object"' "$f" >/dev/null 2>&1; then
      echo "$(basename "$f") does not parse as an object"
    elif ! jq -e '[to_entries[] | select(.value | type == "string") | select(.value != "") | .value | fromjson] | length >= 0' \
        "$f" >/dev/null 2>&1; then
      echo "$(basename "$f") holds an entry that is not JSON"
    fi
  done
}

check_log() { # check_log LOG: the store was read cleanly at that start. Prints the damage lines.
  [ -f "$1" ] || return 0
  grep -i -E 'damaged|no readable|no usable backup|cannot (write|replace)' "$1" | head -n 3
}

keep_failure() { # keep_failure DIR WHAT: keeps the state of a failed check and says what failed
  local dir="$1" what="$2" n
  n=$(ls -d "$dir"/failure-* 2>/dev/null | wc -l)
  mkdir -p "$dir/failure-$n"
  cp -a "$dir/prefs" "$dir/failure-$n/" 2>/dev/null
  cp -a "$dir/run.log" "$dir/failure-$n/" 2>/dev/null
  cp -a "$dir/injected.txt" "$dir/failure-$n/" 2>/dev/null
  echo "$what" >>"$dir/failures.txt"
}

# One folder, `count` random kills. Writes DIR/result: kills, runs that ended by themselves, clears, failures.
worker() {
  local dir="$1" count="$2" worker_seed="$3"
  mkdir -p "$dir/prefs" "$dir/shots"
  RANDOM=$worker_seed
  local done_kills=0 finished=0 runs=0 failures=0
  local before after reported delay pid problem
  while [ "$done_kills" -lt "$count" ]; do
    runs=$((runs + 1))
    before=$(clear_count "$dir")
    delay=$((kill_min_ms + (RANDOM * 32768 + RANDOM) % (kill_max_ms - kill_min_ms)))
    (game "$dir" $((worker_seed * 100000 + runs)) --autoplay "$levels_per_run") &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # 128 + 9: killed; anything else: the run had ended by itself.
    if [ $? -eq 137 ]; then
      done_kills=$((done_kills + 1))
    else
      finished=$((finished + 1))
    fi
    problem=$(check_log "$dir/run.log")
    [ -n "$problem" ] && { failures=$((failures + 1)); keep_failure "$dir" "run $runs: the start logged: $problem"; }
    problem=$(check_files "$dir")
    [ -n "$problem" ] && { failures=$((failures + 1)); keep_failure "$dir" "run $runs (killed after ${delay} ms): $problem"; }
    after=$(clear_count "$dir")
    reported=$(grep -c 'Autoplay: level .* completed' "$dir/run.log" 2>/dev/null)
    reported=${reported:-0}
    # A clear is reported after it was saved, so only the level being played may be missing.
    if [ "$after" -lt $((before + reported)) ]; then
      failures=$((failures + 1))
      keep_failure "$dir" "run $runs (killed after ${delay} ms): $after cleared levels on disk, $before before the run, which reported $reported clears"
    fi
  done
  # The last kill's state, read by the game itself.
  (game "$dir" "$worker_seed" --frames 5)
  problem=$(check_log "$dir/run.log")
  [ -n "$problem" ] && { failures=$((failures + 1)); keep_failure "$dir" "final start logged: $problem"; }
  echo "$done_kills $finished $(clear_count "$dir") $failures" >"$dir/result"
}

# Kills one save at each of its system calls. The save is the one at quit, on a folder that
# already holds a file and a backup, so that the backup is rotated too.
strace_test() {
  local dir="$work/strace" p
  mkdir -p "$dir/prefs" "$dir/shots"
  if ! command -v strace >/dev/null; then
    echo "crash-test: strace is not installed (scripts/deps.sh installs it)" >&2
    return 1
  fi
  (game "$dir" "$seed" --autoplay 2)
  if [ ! -f "$dir/prefs/prefs.json.bak" ]; then
    echo "crash-test: the strace folder has no backup after two levels" >&2
    return 1
  fi
  rm -rf "$dir/snapshot"
  cp -a "$dir/prefs" "$dir/snapshot"
  local expected
  expected=$(clear_count "$dir")
  printf 'wait 1\nquit\n' >"$dir/quit.txt"
  p="$dir/prefs"
  local paths=(-P "$p" -P "$p/prefs.json" -P "$p/prefs.json.tmp" -P "$p/prefs.json.bak" -P "$p/prefs.json.bak.tmp")
  # A run without a kill lists the system calls on the store's files; the save is the part from
  # the opening of the temporary file on.
  (strace -f -qq -o "$dir/trace.txt" "${paths[@]}" "$program" --headless --fixed-dt 0.05 --seed "$seed" \
    --pref-dir "$p" --script "$dir/quit.txt" --log "$dir/run.log" >/dev/null 2>&1)
  local calls
  calls=$(awk '
    { name = $2; sub(/\(.*/, "", name); if (name == "" || name ~ /^(\+\+\+|<)/) next
      count[name]++; line[NR] = name " " count[name] }
    /openat\(.*prefs\.json\.tmp/ { start = NR }
    END { for (i = start; i <= NR; i++) if (i in line) print line[i] }' "$dir/trace.txt")
  if [ -z "$calls" ]; then
    echo "crash-test: no save found in the trace" >&2
    return 1
  fi
  local total=0 bad=0 name nth status problem last
  while read -r name nth; do
    total=$((total + 1))
    rm -rf "$p"
    cp -a "$dir/snapshot" "$p"
    # (In braces with stderr closed, so the shell does not announce the kill.)
    { strace -f -qq -o "$dir/injected.txt" "${paths[@]}" -e inject="$name":signal=KILL:when="$nth" \
      "$program" --headless --fixed-dt 0.05 --seed "$seed" --pref-dir "$p" --script "$dir/quit.txt" \
      --log "$dir/run.log" >/dev/null 2>&1; } 2>/dev/null
    status=$?
    problem=""
    # The kill came at the call meant: the last call traced is it, left without a result.
    last=$(grep -v '+++' "$dir/injected.txt" | tail -n 1)
    [[ "$status" -eq 137 && ("$last" == *" $name("*"= ?" || "$last" == *"<... $name resumed>"*"= ?") ]] ||
      problem="not killed at $name #$nth (status $status)"
    [ -f "$p/prefs.json.bak" ] || problem="$problem no backup after a kill at $name #$nth"
    problem="$problem$(check_files "$dir")"
    (game "$dir" "$seed" --frames 5)
    problem="$problem$(check_log "$dir/run.log")"
    [ "$(clear_count "$dir")" = "$expected" ] || problem="$problem $(clear_count "$dir") cleared levels instead of $expected"
    if [ -n "$problem" ]; then
      bad=$((bad + 1))
      keep_failure "$dir" "strace kill at $name #$nth: $problem"
    fi
  done <<<"$calls"
  echo "crash-test: strace: a save killed at each of its $total system calls; $bad failed"
  [ "$bad" -eq 0 ]
}

start=$(date +%s)
per_job=$(((kills + jobs - 1) / jobs))
for w in $(seq 1 "$jobs"); do
  worker "$work/w$w" "$per_job" $((seed * 1000 + w)) &
done
wait

total_kills=0 total_finished=0 total_clears=0 total_failures=0
for w in $(seq 1 "$jobs"); do
  read -r k f c x <"$work/w$w/result"
  total_kills=$((total_kills + k)) total_finished=$((total_finished + f)) total_clears=$((total_clears + c))
  total_failures=$((total_failures + x))
  [ -f "$work/w$w/failures.txt" ] && sed "s|^|crash-test: w$w: |" "$work/w$w/failures.txt"
done
echo "crash-test: $total_kills kills and $total_finished runs that ended by themselves on $jobs folders in" \
  "$(($(date +%s) - start)) s; $total_clears levels cleared in all; $total_failures failed checks"

status=0
[ "$total_failures" -eq 0 ] || status=1
if [ "$use_strace" -eq 1 ]; then
  strace_test || status=1
fi
if [ "$status" -eq 0 ] && [ "$remove_work" -eq 1 ]; then
  rm -rf "$work"
elif [ "$status" -ne 0 ]; then
  echo "crash-test: FAILED; the failing states are kept in $work" >&2
fi
exit "$status"
