#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) under openbox, a window manager that frames windows with title
# bars as desktops do, and ends both when the command ends.
#   under_window_manager.sh COMMAND [ARGUMENT...]
set -uo pipefail

work=$(mktemp -d) || exit 1
xvfb=
openbox=
finish() {
    [ -n "$openbox" ] && kill "$openbox" 2>/dev/null && wait "$openbox" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# The server picks a free display and writes its number once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r -t 20 number <"$work/display" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

# openbox runs its startup command once it manages the screen.
openbox --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
openbox=$!
for _ in $(seq 200); do
    [ -e "$work/managing" ] && break
    sleep 0.1
done
[ -e "$work/managing" ] || { echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
