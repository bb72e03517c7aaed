#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the project needs on Debian 12 and builds it. Sourced by the
# other scripts; running it alone builds everything into build/release.
set -euo pipefail

TV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

TV_PACKAGES=(
  build-essential cmake ninja-build clang libclang-rt-14-dev clang-format git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
  help2man librsvg2-bin gzip dpkg-dev file desktop-file-utils appstream lintian
  adwaita-qt6
)

tv_install_packages() {
  local missing=()
  local package
  for package in "${TV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# tv_build DIR [cmake options...]: configures and builds into $TV_ROOT/DIR.
tv_build() {
  local dir="$TV_ROOT/$1"
  shift
  cmake -S "$TV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

# tv_step NAME: ends the step before it, printing how long it took, and
# begins NAME; tv_step with no name ends the last one and prints the total.
# A slow step is then plain to see in a CI log.
tv_step_started=
tv_steps_started="$SECONDS"
tv_step() {
  if [[ -n "$tv_step_started" ]]; then
    tv_print_duration "-- $tv_step_name took" $((SECONDS - tv_step_started))
  fi
  if (($# == 0)); then
    tv_print_duration "-- All steps took" $((SECONDS - tv_steps_started))
    tv_step_started=
    return 0
  fi
  tv_step_name="$1"
  tv_step_started="$SECONDS"
  echo "== $1"
}

tv_print_duration() {
  printf '%s %dm %02ds\n' "$1" $(($2 / 60)) $(($2 % 60))
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  tv_install_packages
  tv_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
  echo "Built: $TV_ROOT/build/release/bin"
fi
