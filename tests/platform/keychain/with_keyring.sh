#!/bin/sh
# Runs a program inside a private session bus with a fresh, unlocked keyring in a throw-away
# home folder, so that it never touches the user's own keyring and needs no display.
# Exits 77 (skipped) when the tools are missing.
set -u
command -v dbus-run-session >/dev/null 2>&1 && command -v gnome-keyring-daemon >/dev/null 2>&1 &&
  command -v dbus-send >/dev/null 2>&1 || exit 77

scratch=$(mktemp -d) || exit 1
mkdir -m 700 "$scratch/run"
export HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data" \
  XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
unset DISPLAY WAYLAND_DISPLAY
# The shared test main picks the in-memory keychain unless told otherwise.
export QV_KEYCHAIN=secret-service

dbus-run-session -- sh -c '
  printf x | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
  # The daemon may still be claiming its name on the bus when it returns.
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
      grep -q "boolean true"; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "with_keyring: the keyring did not start" >&2; exit 1; }
    sleep 0.1
  done
  exec "$@"' sh "$@"
status=$?
rm -rf "$scratch"
exit "$status"
