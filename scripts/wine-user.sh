# Sourced by the scripts that run Windows programs under wine: the
# unprivileged user they run as (root would ignore the read-only attribute that
# some tests set), created if missing, and `as_tester COMMAND...`.
tester=tv-wine-tester
if ! id "$tester" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$tester"
fi
tester_home="$(getent passwd "$tester" | cut -d: -f6)"

as_tester() {
  runuser -u "$tester" -- env HOME="$tester_home" WINEPREFIX="$tester_home/.wine" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
