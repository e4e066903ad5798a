#!/usr/bin/env bash
# The main window, started on an X server at the screen sizes and scales integrators use,
# lies inside the screen, to the pixel. Qt adds the screen's own density to the scale, so
# 200 % on Xvfb's screen is 2.08: the window's size in units times that must not come out
# wider or higher than the screen.
#   window_fits_screen.sh ORVO_NETCONFIG
# Runs inside scripts/sandbox: the tool broadcasts when it starts.
set -euo pipefail
tool=$1
if [ "${ORVO_SANDBOX:-}" != 1 ]; then
  echo "window_fits_screen: the tool broadcasts at start-up; run me inside scripts/sandbox" >&2
  exit 2
fi
# One network card: the tool binds it without asking.
ip addr del 10.77.0.2/24 dev orvo1 2>/dev/null || true

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config/tarvel" "$work/runtime"
chmod 700 "$work/runtime"
printf '[setting]\nlanguage=en_US\n' > "$work/config/tarvel/vorozede.ini"

failed=0
for case in "1920x1080 1.5" "1366x768 2" "1280x800 1.25" "1280x720 1"; do
  read -r screen scale <<<"$case"
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  xserver=$!
  read -r -t 10 display <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
  exec {displayfd}<&-
  env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 DISPLAY=":$display" QT_SCALE_FACTOR="$scale" \
    QT_QUICK_BACKEND=software QT_QUICK_CONTROLS_1_STYLE=Desktop XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" "$tool" >"$work/log" 2>&1 &
  app=$!
  geometry=""
  for _ in $(seq 100); do
    geometry=$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null \
      | sed -n 's/.*"ORVO Network Configuration Tool[^"]*".* \([0-9]*x[0-9]*\)+[-0-9]*+[-0-9]*.*/\1/p' | head -1)
    [ -n "$geometry" ] && break
    sleep 0.1
  done
  kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; app=""
  kill "$xserver" 2>/dev/null; wait "$xserver" 2>/dev/null || true; xserver=""
  if [ -z "$geometry" ]; then
    echo "FAIL $screen at $scale: no main window"; cat "$work/log"; failed=1; continue
  fi
  width=${geometry%x*}; height=${geometry#*x}
  if [ "$width" -le "${screen%x*}" ] && [ "$height" -le "${screen#*x}" ]; then
    echo "PASS $screen at $scale: window ${geometry}"
  else
    echo "FAIL $screen at $scale: window ${geometry} is larger than the screen"; failed=1
  fi
done
exit $failed
