# Sourced by the Windows end-to-end checks. xdotool's search ends with an X error (BadWindow) when
# a window it lists is destroyed before it reads the window's name, as Wine's short-lived windows
# at a program's start are: the search is asked again until a window has the name or time is up.
# usage: find_window NAME-PATTERN SECONDS: prints the first such window, fails when none came.
find_window() {
  local pattern=$1 deadline=$((SECONDS + $2)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --name "$pattern" 2>/dev/null | head -n 1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
