#!/usr/bin/env bash
# Measures the game in a real window under a private X server, in both renderer setups
# (OpenGL, which is Mesa's llvmpipe without a GPU, and the software renderer), and prints
# a table: how long until the window is mapped, how long after the renderer opens the
# home's first frame is drawn (from the game's frame log), resident memory after 3 s,
# and the CPU the still screen costs from 3 s to 8 s. Each figure is the median of several
# runs, with the range beside it.
#
#   scripts/measure.sh [--runs N] [--game PATH] [--display :NN] [--window WxH] [--screens LIST]
#                      [-- GAME ARGS...]
#
# --screens names the still screens whose CPU is measured, comma separated (default: home):
#   home   the title screen, 3–8 s after the start;
#   map    the level map, reached by pressing Play: 5 s from 5 s after the press;
#   board  level 1's board, reached from the map: 5 s from 20 s after the start, once its
#          goals and first tip have closed by themselves, while the hint's pulse comes up.
# The presses are xdotool clicks where the buttons are in a 540x960 window (other sizes are
# scaled), on a fresh profile each run.
#
# Installs xvfb, x11-utils and xdotool when they are missing (with apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=7
game=build/match3
display=:96
window=540x960
screens=home
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --screens) screens=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "measure.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
IFS=, read -r -a screen_list <<<"$screens"
for s in "${screen_list[@]}"; do
  case "$s" in home|map|board) ;; *) echo "measure.sh: unknown screen '$s' (home, map, board)" >&2; exit 2 ;; esac
done
[ -x "$game" ] || { echo "measure.sh: no game at '$game' (build it with scripts/build.sh)" >&2; exit 1; }

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
[ "$screens" != home ] && ! command -v xdotool >/dev/null && need+=(xdotool)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

work=$(mktemp -d /tmp/match3-measure.XXXXXX)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# -noreset: by default the server starts itself over whenever its last client goes, which here
# is between runs and after each of the script's own looks for the window: a game starting
# meanwhile waits some 50 ms for it, a wait no desktop (whose window manager stays connected)
# ever makes.
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break
  sleep 0.05
done
# Another X server on that display would be measured instead of ours.
kill -0 "$xvfb_pid" 2>/dev/null || { echo "measure.sh: display $display is taken; pick another with --display" >&2; exit 1; }

now_ns() { date +%s%N; }
# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$t" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

# Presses the window at a point of a 540x960 window, scaled to the window's size.
press() {
  local x=$(($1 * ${window%x*} / 540)) y=$(($2 * ${window#*x} / 960)) id
  id=$(DISPLAY=$display xdotool search --name "Sweet Cascade" | head -1)
  DISPLAY=$display xdotool mousemove --window "$id" "$x" "$y" click 1
}

# Waits until a moment `ms` after `start` (both in ns from now_ns).
wait_until() {
  local at=$(($1 + $2 * 1000000))
  while [ "$(now_ns)" -lt "$at" ]; do sleep 0.02; done
}

# One run: prints "window_ms rss_kb cpu_millicores first_frame_ms".
measure_once() {
  local setup=$1 screen=${2:-home} profile args=() envs=()
  profile=$(mktemp -d "$work/profile.XXXX")
  args=(--profile "$profile" --window "$window" --frame-log "$profile/frames.csv" "${extra[@]}")
  envs=(DISPLAY="$display" SDL_AUDIODRIVER=dummy)
  if [ "$setup" = software ]; then
    args+=(--software)
    envs+=(SDL_FRAMEBUFFER_ACCELERATION=0)
  fi
  local start
  start=$(now_ns)
  env "${envs[@]}" "$game" "${args[@]}" >"$work/out.txt" 2>&1 &
  game_pid=$!
  local mapped=
  while [ -z "$mapped" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo "measure.sh: the game stopped:" >&2
      cat "$work/out.txt" >&2
      exit 1
    fi
    if DISPLAY=$display xwininfo -name "Sweet Cascade" 2>/dev/null | grep -q IsViewable; then
      mapped=$(now_ns)
    elif [ $(($(now_ns) - start)) -gt 30000000000 ]; then
      echo "measure.sh: no window after 30 s" >&2
      exit 1
    else
      sleep 0.003
    fi
  done
  local window_ms=$(((mapped - start) / 1000000))
  case "$screen" in
    home) wait_until "$start" 3000 ;;
    map)
      wait_until "$start" 2500; press 270 590   # Play
      wait_until "$start" 7500 ;;
    board)
      wait_until "$start" 2500; press 270 590   # Play
      wait_until "$start" 5500; press 110 752   # level 1 on the map
      wait_until "$start" 7500; press 270 570   # Play in the goals popup
      # The goals and then the first tip close by themselves.
      wait_until "$start" 20000 ;;
  esac
  local rss cpu0 t0 cpu1 t1
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$game_pid"/status)
  cpu0=$(cpu_ns "$game_pid")
  t0=$(now_ns)
  sleep 5
  cpu1=$(cpu_ns "$game_pid")
  t1=$(now_ns)
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  # The server may keep the closed window a moment after the game is gone: the next run
  # must not find it and count it as its own.
  for _ in $(seq 200); do
    DISPLAY=$display xwininfo -name "Sweet Cascade" >/dev/null 2>&1 || break
    sleep 0.01
  done
  # The first frame of the world (not of its loading) that drew anything: with its pictures
  # still being made, a frame is left undrawn.
  local first_ms
  first_ms=$(awk -F, 'NR > 1 && $11 == "" && $7 > 0 { print $2; exit }' "$profile/frames.csv" 2>/dev/null)
  echo "$window_ms $rss $(((cpu1 - cpu0) * 1000 / (t1 - t0))) ${first_ms:-0}"
}

# "median (min–max)" of a column of numbers, scaled by a divisor and printed with a format.
summary() {
  local fmt=$1 div=$2
  sort -n | awk -v fmt="$fmt" -v div="$div" '
    { v[NR] = $1 / div }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf(fmt " (" fmt "–" fmt ")", m, v[1], v[NR])
    }'
}

declare -A col
for setup in opengl software; do
  for screen in "${screen_list[@]}"; do
    out="$work/$setup.$screen"
    : >"$out"
    for _ in $(seq "$runs"); do measure_once "$setup" "$screen" >>"$out"; done
    col[$setup,$screen,window]=$(cut -d' ' -f1 "$out" | summary "%.0f" 1)
    col[$setup,$screen,rss]=$(cut -d' ' -f2 "$out" | summary "%.1f" 1024)
    col[$setup,$screen,cpu]=$(cut -d' ' -f3 "$out" | summary "%.3f" 1000)
    col[$setup,$screen,first]=$(cut -d' ' -f4 "$out" | summary "%.0f" 1)
  done
done
first=${screen_list[0]}

echo "match3 in a $window window, median of $runs runs (range), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo
echo "| | OpenGL (llvmpipe) | software renderer |"
echo "|---|---|---|"
echo "| window up (ms) | ${col[opengl,$first,window]} | ${col[software,$first,window]} |"
[ "$first" = home ] &&
  echo "| home's first frame, after the renderer opens (ms) | ${col[opengl,home,first]} | ${col[software,home,first]} |"
for screen in "${screen_list[@]}"; do
  case "$screen" in
    home) rss_row="resident memory after 3 s (MB)"; cpu_row="CPU on a still screen, 3–8 s (cores)" ;;
    map) rss_row="resident memory on the map (MB)"; cpu_row="CPU on a still map, 5 s (cores)" ;;
    board) rss_row="resident memory on the board (MB)"; cpu_row="CPU on a still board, 5 s (cores)" ;;
  esac
  echo "| $rss_row | ${col[opengl,$screen,rss]} | ${col[software,$screen,rss]} |"
  echo "| $cpu_row | ${col[opengl,$screen,cpu]} | ${col[software,$screen,cpu]} |"
done
