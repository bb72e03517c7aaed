#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and starts Vesplin Script.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/start-window.sh"
tv_start_window "Vesplin Script" VesplinScript "$@"
