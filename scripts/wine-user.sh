# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs under wine: the
# unprivileged user they run as (root would ignore the read-only attribute that
# some tests set), created if missing, a wine prefix of this run's own, and
# `as_tester COMMAND...`.
#
# Every run makes its prefix anew, in a temporary folder the test user owns
# (in /tmp, which every user can pass through), and creates it before anything
# starts a wine server; the folder is removed by tv_wine_end. Nothing an
# earlier run left behind is used, so a machine that ran the tests before
# takes the same path as a new one.
tester=tv-wine-tester
if ! id "$tester" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$tester"
fi

# tv_wine_begin: makes this run's home and wine prefix for the test user and
# starts one wine server for the whole run.
tv_wine_begin() {
  if [[ -n "${TV_WINE_HOME:-}" ]]; then
    # A script run by another that began the run shares its prefix and server.
    tester_home="$TV_WINE_HOME"
    tv_wine_owned=
    return 0
  fi
  tv_wine_owned=1
  tester_home="$(mktemp -d /tmp/tarvex-vesplin-wine.XXXXXX)"
  chown "$tester" "$tester_home"
  chmod 700 "$tester_home"
  # The first start of wine lays out its Windows folder; it runs before the
  # server below so that the server finds the prefix, and it keeps that work
  # out of the first test's time.
  as_tester wineboot --init >/dev/null 2>&1
  as_tester wineserver --wait
  # One server for the whole run saves its start in every test.
  as_tester wineserver --persistent
  export TV_WINE_HOME="$tester_home"
}

# tv_wine_end: stops the wine server of the run this script began and removes
# its home and prefix.
tv_wine_end() {
  if [[ -n "${tv_wine_owned:-}" && -d "$tester_home" ]]; then
    as_tester wineserver --kill >/dev/null 2>&1 || true
    as_tester wineserver --wait >/dev/null 2>&1 || true
    rm -rf "$tester_home"
  fi
  tv_wine_owned=
}

as_tester() {
  runuser -u "$tester" -- env -u XDG_RUNTIME_DIR HOME="$tester_home" WINEPREFIX="$tester_home/wine" \
    XDG_CACHE_HOME="$tester_home/cache" XDG_CONFIG_HOME="$tester_home/config" \
    XDG_DATA_HOME="$tester_home/data" \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
