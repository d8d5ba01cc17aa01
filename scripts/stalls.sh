#!/usr/bin/env bash
# Plays the moments that open new screens in a real window under a private X server (the
# loading, home -> map, the level popup, map -> game with its goals popup, a move that wins
# or loses, the award, the win popup, the out-of-moves and lose popups; after a win, back
# to the map, the shop and the wheel, which spins), with the game's frame log on, and prints
# for each moment the longest frame (update and drawing) and the number of frames over 50 ms,
# then when the home's first frame was drawn. Level 1 is replaced, through a reskin folder,
# by a fixed 6 x 6 board whose first move wins (or, with --lose, ends the moves).
#
#   scripts/stalls.sh [--game PATH] [--display :NN] [--window WxH] [--opengl] [--lose]
#                     [--shots DIR] [--keep-log FILE]
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/match3
display=:93
window=540x960
software=1
lose=0
shots=
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --opengl) software=0; shift ;;
    --lose) lose=1; shift ;;
    --shots) shots=$2; shift 2 ;;
    --keep-log) keep=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "stalls.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "stalls.sh: no game at '$game' (build it with scripts/build.sh)" >&2; exit 1; }
for tool in Xvfb xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "stalls.sh: needs $tool (apt-get install xvfb x11-utils xdotool)" >&2; exit 1; }
done
[ -z "$shots" ] || { mkdir -p "$shots"; command -v import >/dev/null || { echo "stalls.sh: --shots needs imagemagick" >&2; exit 1; }; }

ww=${window%x*}
wh=${window#*x}
work=$(mktemp -d /tmp/match3-stalls.XXXXXX)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# No three in a line anywhere; swapping the bottom row's third and fourth candies lines up
# three reds.
mkdir -p "$work/assets/Levels" "$work/profile"
cat >"$work/board.txt" <<'EOF'
B G O P R Y
G O P R Y B
O P R Y B G
P R Y B G O
Y B G O P R
R R B R G O
EOF
if [ "$lose" = 1 ]; then
  "$game" level new "$work/assets/Levels/1.json" --picture "$work/board.txt" --limit 1 \
    --goal score:100000 --stars 100000,200000,300000 >/dev/null
else
  "$game" level new "$work/assets/Levels/1.json" --picture "$work/board.txt" --limit 3 \
    --goal score:10 --stars 10,20,30 >/dev/null
fi
# No boosters: the level teaches the score goal alone (one tip popup).
sed -i '/"Bomb"\|"Lollipop"\|"Switch"\|"ColorBomb"/s/true/false/' "$work/assets/Levels/1.json"

Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break
  sleep 0.05
done
# Another X server on that display would get the clicks (and show someone else's window).
kill -0 "$xvfb_pid" 2>/dev/null || { echo "stalls.sh: display $display is taken; pick another with --display" >&2; exit 1; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }
args=(--profile "$work/profile" --window "$window" --frame-log "$work/frames.csv")
envs=(DISPLAY="$display" SDL_AUDIODRIVER=dummy MATCH3_ASSETS="$work/assets" MATCH3_ADS=never)
if [ "$software" = 1 ]; then
  args+=(--software)
  envs+=(SDL_FRAMEBUFFER_ACCELERATION=0)
fi
start=$(now_ms)
env "${envs[@]}" "$game" "${args[@]}" >"$work/out.txt" 2>&1 &
game_pid=$!
until DISPLAY=$display xwininfo -name "Sweet Cascade" 2>/dev/null | grep -q IsViewable; do
  kill -0 "$game_pid" 2>/dev/null || { echo "stalls.sh: the game stopped:" >&2; cat "$work/out.txt" >&2; exit 1; }
  sleep 0.003
done
mapped=$(now_ms)
read -r wx wy < <(DISPLAY=$display xwininfo -name "Sweet Cascade" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')

# Window points from fractions of the window (the layouts scale with the window).
at() { echo $((wx + ww * $1 / 1000)) $((wy + wh * $2 / 1000)); }
moments=()
mark() { moments+=("$(($(now_ms) - mapped)) $1"); }
shot() { [ -z "$shots" ] || DISPLAY=$display import -window root -crop "${ww}x${wh}+${wx}+${wy}" "$shots/$1.png"; }
click() { read -r x y < <(at "$1" "$2"); DISPLAY=$display xdotool mousemove "$x" "$y" click 1; }
drag() {
  read -r x1 y1 < <(at "$1" "$2"); read -r x2 y2 < <(at "$3" "$4")
  DISPLAY=$display xdotool mousemove "$x1" "$y1" mousedown 1 sleep 0.05 mousemove "$x2" "$y2" sleep 0.05 mouseup 1
}
pause() { sleep "$1"; }

mark loading
pause 4; shot home
mark "home -> map"; click 500 615
pause 4; shot map
mark "level popup"; click 204 786
pause 3; shot levelpopup
mark "map -> game, goals popup"; click 500 594
pause 6; shot tip
mark "tip popup closes, play starts"; click 500 609
pause 3; shot board
# The bottom row's third and fourth cells of the 6 x 6 board.
if [ "$lose" = 1 ]; then
  mark "losing move, out-of-moves popup"; drag 424 755 574 755
  pause 6; shot outofmoves
  mark "lose popup"; DISPLAY=$display xdotool key Escape
  pause 5; shot lose
else
  mark "winning move, award, win popup"; drag 424 755 574 755
  pause 12; shot win
  # The win popup's "Next" goes back to the map.
  mark "game -> map"; click 674 781
  pause 5; shot backtomap
  # The coins' "+" at the top of the map opens the shop; the wheel waits at its bottom right.
  mark "shop popup"; click 915 42
  pause 4; shot shop
  mark "shop popup closes"; DISPLAY=$display xdotool key Escape
  pause 2
  mark "wheel popup"; click 889 917
  pause 4; shot wheel
  mark "wheel spins"; click 500 767
  pause 8; shot spun
  mark "wheel popup closes"; DISPLAY=$display xdotool key Escape
  pause 2; shot closed
fi
mark end
# Frames drawn while the game closes are not of the last moment.
pause 0.3
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=

echo "match3 in a $window window, $([ "$software" = 1 ] && echo software renderer || echo OpenGL), load $(cut -d' ' -f1 /proc/loadavg)"
echo
# A long frame whose own processor time is short was put aside for other programs (a busy
# machine: many preemptions) or waited for something (a lock, the X server, the disk: waits).
echo "| moment | frames | longest frame (ms) | its update / draw (ms) | its processor time (ms) | its waits / preemptions | frames over 50 ms | most processor time a frame (ms) |"
echo "|---|---|---|---|---|---|---|---|"
for ((i = 0; i + 1 < ${#moments[@]}; i++)); do
  from=${moments[i]%% *}; name=${moments[i]#* }; to=${moments[i + 1]%% *}
  # The log counts from the first frame, a moment after the window was mapped.
  awk -F, -v from="$from" -v to="$to" -v name="$name" -v first="$([ "$i" = 0 ] && echo 1 || echo 0)" '
    NR > 1 && (first || $2 >= from) && $2 < to {
      n++; if ($6 > worst) { worst = $6; step = $4; draw = $5; own = $8; waits = $9; pre = $10 }
      if ($6 > 50) over++; if ($8 > cpu) cpu = $8
    }
    END {
      printf("| %s | %d | %.1f | %.1f / %.1f | %.1f | %d / %d | %d | %.1f |\n", name, n, worst, step, draw, own, waits,
             pre, over, cpu)
    }' "$work/frames.csv"
done
echo
# The log counts from when the renderer opened; its loading parts are named frames.
awk -F, 'NR > 1 && $11 == "" && $7 > 0 { printf("The home'"'"'s first frame was drawn %.1f ms after the renderer opened.\n", $2); exit }' \
  "$work/frames.csv"
[ -z "$keep" ] || cp "$work/frames.csv" "$keep"
