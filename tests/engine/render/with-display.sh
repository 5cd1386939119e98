#!/bin/sh
# Runs a command where GL works: on the display there is, else on a private Xvfb, else on
# SDL's offscreen driver. Always Mesa's software renderer, with a fixed thread count, so the
# pictures and the timings do not depend on the machine's GPU or cores.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
if [ -n "$DISPLAY" ] || [ "$SDL_VIDEODRIVER" = offscreen ]; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
fi
echo "with-display: no X server and no xvfb-run; using SDL's offscreen driver" >&2
export SDL_VIDEODRIVER=offscreen
exec "$@"
