# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the measuring scripts: English that no one here wrote, the
# quotations of Debian's fortunes package (installed when missing).
#   tv_english_quotations FILE        every quotation file's lines, tabs as
#                                     blanks, only characters with game codes
#   tv_english_megabyte FILE OUT      FILE cut at the last line end before 1 MiB
tv_english_quotations() {
  local fortunes=/usr/share/games/fortunes
  dpkg -s fortunes >/dev/null 2>&1 || apt-get install -y fortunes >/dev/null
  find "$fortunes" -maxdepth 1 -type f ! -name '*.*' -print0 | sort -z | xargs -0 cat |
    LC_ALL=C tr -d '\r' | tr '\t' ' ' |
    LC_ALL=C tr -cd ' !"$%'"'"'()#+,./0-9:;<=>?@A-Za-z\\\n-' >"$1"
}

tv_english_megabyte() {
  head -c 1048576 "$1" | sed '$d' >"$2"
}
