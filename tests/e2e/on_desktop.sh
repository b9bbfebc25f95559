#!/usr/bin/env bash
# The game on one of the desktops players use, played as a player would: the real program on a
# screen of 1280 x 1024 under openbox, xfwm4 (Xfce's), KWin (KDE's) or mutter (GNOME's, as X11
# window manager), all on Xvfb, or under sway (headless, the game through XWayland), driven only
# through the window system and the compositor.
#
#   on_desktop.sh DESKTOP RAKO MKDAT PROGRAM_DIR      DESKTOP: openbox, xfwm4, kwin, mutter or sway
#
# 1. The title screen asks for a border and a caption only, and the manager grants no more than
#    it lets a program ask for (the table below); the raising screen keeps its caption buttons.
# 2. The title screen has the focus and lies above the raising screen. A click on the part of the
#    raising screen that shows around it leaves it so (the activation passes on to the title),
#    as does one while a message box stands over the title; the raising screen's close request
#    is ignored meanwhile.
# 3. The keys typed after those clicks reach the title: a name, a new game; a close request to
#    the raising screen stores it.
# 4. The missile test, reached by continuing that game with game time fifty times as fast (a
#    visitor speaks one of five lines at random, and only the fifth brings the test: at that pace
#    the next visitor stands on the hill some 0.15 s after an answer, so one soon speaks it; what
#    is checked holds whichever course the test takes). A click on the raising screen leaves the
#    test window in front with the focus; the raising screen's close request is ignored; a key
#    reaches the test's button; the test's close box ends the test with the rest of its course
#    carried out, as the stored record shows.
# 5. At twice the size, every window's frame lies whole on the screen.
set -euo pipefail

desktop=$1
e2e_name=on_$desktop
source "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool wmctrl xwininfo xprop xmodmap import compare iconv
case $desktop in
  openbox) need_tools openbox ;;
  xfwm4) need_tools xfwm4 dbus-run-session ;;
  kwin) need_tools kwin_x11 dbus-run-session ;;
  mutter) need_tools mutter dbus-run-session ;;
  sway) need_tools sway Xwayland swaymsg jq xhost setpriv
        [ -z "${RAKO_E2E_SHOTS:-}" ] || need_tools grim ;;
  *) fail "unknown desktop \"$desktop\" (known: openbox, xfwm4, kwin, mutter, sway)" ;;
esac

# What each manager lets the title screen do (its _NET_WM_ALLOWED_ACTIONS), measured with
# Debian 12's packages: the actions it must not offer, and the ones it offers all the same (which
# do no harm: KWin's minimise takes the raising screen along, xfwm4 lists a close it draws no box
# for, openbox offers everything whatever the hints say).
declare -A refused=(
  [openbox]=""
  [xfwm4]="MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
  [kwin]="CLOSE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
  [mutter]="CLOSE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
  [sway]=""
)

# --- the desktop, on a screen of its own
start_desktop() {
  case $desktop in
    openbox | xfwm4 | kwin | mutter)
      start_xvfb 1280x1024
      case $desktop in
        openbox) openbox >"$work/wm.log" 2>&1 & ;;
        # Both want a session bus of their own, as they have on a desktop.
        xfwm4) dbus-run-session -- xfwm4 --replace >"$work/wm.log" 2>&1 & ;;
        kwin) dbus-run-session -- kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
        mutter) dbus-run-session -- mutter --x11 --replace >"$work/wm.log" 2>&1 & ;;
      esac
      servers+=($!)
      within 60 wmctrl -m >/dev/null 2>&1 || { cat "$work/wm.log" >&2; fail "$desktop did not start"; }
      ;;
    sway) start_sway ;;
  esac
}

# sway with its X server, which lets root's programs use it.
start_sway() {
  start_headless_sway "xwayland enable
output HEADLESS-1 resolution 1280x1024
exec sh -c 'echo \"\$DISPLAY\" >$work/sway/display'"
  within 30 test -s "$runtime/display" || { cat "$work/wm.log" >&2; fail "sway did not start"; }
  export DISPLAY
  DISPLAY=$(cat "$runtime/display")
  SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
  export SWAYSOCK
  # XWayland starts with its first client.
  within 30 env DISPLAY="$DISPLAY" "${as[@]}" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1 ||
    { cat "$work/wm.log" >&2; fail "sway's X server did not start"; }
  game_environment
}

# --- what the player does
press_at() {  # press_at X Y: a click at a point of the screen
  # The headless compositor has no pointer of its own to pass on to its X server: the click goes to
  # the compositor (which focuses and raises what it hits) and then to the X server (whose window
  # there gets the press).
  if [ "$desktop" = sway ]; then
    swaymsg -q "seat - cursor set $1 $2"
    swaymsg -q "seat - cursor press button1"
    swaymsg -q "seat - cursor release button1"
  fi
  xdotool mousemove "$1" "$2" click 1
}
click_in() {  # click_in WINDOW X Y: a click at x, y of the window's client area
  local ox oy w h
  read -r ox oy w h <<<"$(client_geometry "$1")"
  press_at $((ox + $2)) $((oy + $3))
}
close_request() {
  if [ "$desktop" = sway ]; then swaymsg -q "[id=$(($1))] kill"; else wmctrl -i -c "$1"; fi
}
# The window holds the keyboard focus and lies above the other one.
in_front() {  # in_front WINDOW BEHIND
  focused "$1" || return 1
  if [ "$desktop" = sway ]; then
    # The floating windows in the compositor's order, the topmost last; and which one it focuses.
    local order
    order=$(swaymsg -t get_tree | jq -r '.. | objects | select(.type == "workspace") | .floating_nodes[] | .window')
    [ "$(swaymsg -t get_tree | jq -r '.. | objects | select(.focused == true) | .window')" = "$(($1))" ] || return 1
    [ "$(printf '%s\n' "$order" | grep -nx "$(($1))" | cut -d: -f1)" -gt \
      "$(printf '%s\n' "$order" | grep -nx "$(($2))" | cut -d: -f1)" ]
  else
    above "$1" "$2"
  fi
}
# The window's frame, as the manager draws it: LEFT TOP RIGHT BOTTOM on the screen.
frame() {
  local x y w h l r t b
  read -r x y w h <<<"$(client_geometry "$1")"
  if [ "$desktop" = sway ]; then
    # The node's rectangle holds its borders; its caption lies above it.
    read -r x y w h t <<<"$(swaymsg -t get_tree | jq -r --argjson id "$(($1))" \
      '.. | objects | select(.window == $id) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.deco_rect.height)"')"
    l=0 r=0 b=0
  else
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' '{ gsub(/,/, ""); print $2 }')"
  fi
  echo $((x - ${l:-0})) $((y - ${t:-0})) $((x + w + ${r:-0})) $((y + h + ${b:-0}))
}
whole_on_screen() {  # whole_on_screen WINDOW
  local left top right bottom
  read -r left top right bottom <<<"$(frame "$1")"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1280 ] && [ "$bottom" -le 1024 ]
}
# A point of the window's client area that the other window's frame leaves free: X Y.
free_point() {  # free_point WINDOW COVER
  local ox oy w h left top right bottom x y
  read -r ox oy w h <<<"$(client_geometry "$1")"
  read -r left top right bottom <<<"$(frame "$2")"
  for y in $((oy + h - 20)) $((oy + 20)); do
    for x in $((ox + 20)) $((ox + w - 20)); do
      if [ "$x" -lt "$left" ] || [ "$x" -ge "$right" ] || [ "$y" -lt "$top" ] || [ "$y" -ge "$bottom" ]; then
        echo "$x" "$y"
        return 0
      fi
    done
  done
  return 1
}
# A click on the part of the window that shows around the one in front of it.
press_around() {  # press_around WINDOW FRONT
  local point x y
  point=$(free_point "$1" "$2") || fail "the window $2 covers all of the window $1"
  read -r x y <<<"$point"
  press_at "$x" "$y"
}
# With RAKO_E2E_SHOTS=DIR, a picture of the screen at a moment worth looking at is kept in DIR as
# DESKTOP-NAME.png (sway's through grim: its X server's root window shows none of its windows).
shot() {  # shot NAME
  [ -n "${RAKO_E2E_SHOTS:-}" ] || return 0
  local file="$RAKO_E2E_SHOTS/$desktop-$1.png"
  if [ "$desktop" = sway ]; then
    WAYLAND_DISPLAY=$(find "$work/sway" -maxdepth 1 -name "wayland-?" | sort | head -1) grim "$file"
  else
    import -window root "$file"
  fi
}
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= //p' | tr -d ' ' | tr ',' '\n' | sed 's/^_NET_WM_ACTION_//'; }
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p'; }

quitButton=(160 116)
# The raising screen's ▼; the stored record's lines of ikuji, exp, zasetu and the first item's
# flag (the test's visitors give item 0).
answer=(350 242)
testLine=253x101+0+260  # the test window's line (kaiwa)
ikujiLine=11 expLine=16 zasetuLine=18 firstItemLine=19
field() { sed -n "$2p" "$1" | tr -d '\r'; }  # field FILE LINE

start_desktop
make_base "$2" "$3" "$4"
map_name_keys
echo "under $desktop ($(wmctrl -m | sed -n 's/^Name: //p')) on $DISPLAY"

echo "1. the title asks for a caption only"
game="$work/game"
open_game "$game"
within 10 viewable "$title" || fail "the title screen is not shown"
# Flags: functions and decorations; functions: move; decorations: border and caption.
[ "$(motif "$title")" = "0x3, 0x4, 0xa, 0x0, 0x0" ] || fail "the title screen asks for $(motif "$title")"
# The raising screen's functions keep minimise, maximise and close, its decorations their buttons.
[ "$(motif "$raising")" = "0x3, 0x3e, 0x7e, 0x0, 0x0" ] || fail "the raising screen asks for $(motif "$raising")"
if [ "$desktop" != sway ]; then
  tells_actions() { [ -n "$(allowed "$title")" ]; }
  within 10 tells_actions || fail "$desktop tells no actions for the title screen"
  echo "   $desktop allows the title screen: $(allowed "$title" | tr '\n' ' ')"
  for action in ${refused[$desktop]}; do
    ! allowed "$title" | grep -qx "$action" || fail "$desktop offers $action on the title screen"
  done
fi

echo "2. the title keeps the focus and stays above"
within 10 in_front "$title" "$raising" || fail "the title screen is not in front with the focus"
press_around "$raising" "$title"
sleep 0.5
within 10 in_front "$title" "$raising" || fail "a click on the raising screen took the title screen's place"
close_request "$raising"
sleep 0.5
alive $p || fail "the raising screen's close request ended the program while the title was up"
has_window $p "ラコ" || fail "the raising screen's close request closed the title screen"
# "続き" with no stored game: an error box stands over the title, and keeps the focus in turn.
click_in "$title" "${continueButton[@]}"
box=""
new_box() { box=$(wmctrl -lp | awk -v pid=$p -v t="$title" '$3 == pid && $NF == "ラコ" && $1 != sprintf("0x%08x", t) { print $1; exit }'); [ -n "$box" ]; }
within 10 new_box || fail "no error box for a continue without a stored game"
within 10 in_front "$box" "$title" || fail "the error box is not in front with the focus"
press_around "$raising" "$title"
sleep 0.5
within 10 in_front "$box" "$title" || fail "a click on the raising screen took the error box's place"
# The box's own key, Return, answers it: the keys reach it.
xdotool key Return
# (A function, so that each try asks the manager anew.)
box_gone() { [ -z "$(wmctrl -l | awk -v b="$box" '$1 == b')" ]; }
within 10 box_gone || fail "Return did not answer the error box"
within 10 in_front "$title" "$raising" || fail "the title screen did not come back in front after the box"

echo "3. the keys reach the title: a new game, stored at the close"
start_new_game click_in
close_request "$raising"
finish $p 0
check_record "$game"

echo "4. the missile test keeps the focus and stays above; its close box ends it"
before="$work/before.dat"
cp "$game/mydata.dat" "$before"
start "$game" --speed 50
p=$started
title=$(await_window $p "ラコ")
click_in "$title" "${continueButton[@]}"
raising=$(await_window $p "$name")
within 10 no_window $p "ラコ" || fail "the title screen stayed after continue"
test_is_up() { has_window $p "ミサイル実験"; }
answer_until_the_test() {
  # An error box (caption ラコ) would stand in front of every visit: the run ends at once.
  ! has_window $p "ラコ" || { cat "${logOf[$p]}" >&2; fail "the game shows an error box"; }
  click_in "$raising" "${answer[@]}"
  # A moment for the test this press may have opened, so that the next press does not land on it.
  sleep 0.1
  test_is_up
}
within 60 answer_until_the_test || fail "no visitor spoke a fifth line"
testWindow=$(window $p "ミサイル実験")
within 10 viewable "$testWindow" || fail "the test window is not shown"
within 10 in_front "$testWindow" "$raising" || fail "the test window is not in front with the focus"
press_around "$raising" "$testWindow"
sleep 0.5
within 10 in_front "$testWindow" "$raising" || fail "a click on the raising screen took the test window's place"
shot test-after-click
close_request "$raising"
sleep 0.5
alive $p || fail "the raising screen's close request ended the program while the test was up"
viewable "$raising" || fail "the raising screen's close request hid it while the test was up"
test_is_up || fail "the raising screen's close request closed the test window"
within 10 in_front "$testWindow" "$raising" || fail "the test window lost its place after the raising screen's close request"
# The fire button holds the focus: Space carries out the test's next step, which writes the
# test's line anew.
within 10 settled "$testWindow" $testLine "$work/line-before.png" || fail "the test window's line is not shown"
xdotool key space
moved_on() { settled "$testWindow" $testLine "$work/line.png" && ! same "$work/line.png" "$work/line-before.png"; }
within 10 moved_on || fail "Space did not reach the test's fire button"
close_request "$testWindow"
within 10 no_window $p "ミサイル実験" || fail "the test window did not close on its close request"
within 10 focused "$raising" || fail "the raising screen did not take the focus back after the test"
close_request "$raising"
finish $p 0
check_record "$game"
# The close box after the shot carries out the rest of the course: a passed test brings 3 or 4
# experience and the visitor's item, a failed one one more of ikuji and zasetu each. Nothing else
# touches them in a game this young (she is neither ill, frustrated nor evil).
after="$game/mydata.dat"
gained=$(($(field "$after" $expLine) - $(field "$before" $expLine)))
ikujiUp=$(($(field "$after" $ikujiLine) - $(field "$before" $ikujiLine)))
zasetuUp=$(($(field "$after" $zasetuLine) - $(field "$before" $zasetuLine)))
item=$(field "$after" $firstItemLine)
outcome="exp +$gained, ikuji +$ikujiUp, zasetu +$zasetuUp, item $item"
case "$gained $ikujiUp $zasetuUp $item" in
  "3 0 0 1" | "4 0 0 1") echo "   the test was passed: $outcome" ;;
  "0 1 1 0") echo "   the test was failed: $outcome" ;;
  *) fail "the test's close box left the record at $outcome" ;;
esac

echo "5. at twice the size, every window lies whole on the screen"
open_game "$work/scaled" --scale 2
within 10 viewable "$title" || fail "the title screen is not shown at twice the size"
for w in "$raising" "$title"; do
  within 10 whole_on_screen "$w" || fail "the window $w reaches past the screen: $(frame "$w")"
done
# KWin takes no close request for a window that asks for no close function: the title's own
# quit, at twice its place.
click_in "$title" $((2 * quitButton[0])) $((2 * quitButton[1]))
finish $p 0

echo "under $desktop: all runs as expected"
