#!/usr/bin/env bash
# The man page and the built-in help name the same options: each of `catorium --help` under
# OPTIONS, each of `catorium simulate --help` under SIMULATE, and neither section names one
# the program does not take.
set -euo pipefail
bin=$1
page=$2
status=0

options_of_help() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
# The roff source's options of one section, with its escaped dashes read as dashes.
options_of_section() {
  awk -v want="$1" '/^\.SH/ { on = ($2 == want); next } on' "$page" | sed 's/\\-/-/g' |
    grep -oE -- '--[a-z][a-z-]*' | sort -u
}

compare() {
  local what=$1 help=$2 section=$3
  local missing extra
  missing=$(comm -23 <(echo "$help") <(echo "$section"))
  extra=$(comm -13 <(echo "$help") <(echo "$section"))
  if [ -n "$missing" ]; then echo "$what: the man page's $4 lacks:" $missing; status=1; fi
  if [ -n "$extra" ]; then echo "$what: the man page's $4 names options the help does not:" $extra; status=1; fi
}

game_help=$("$bin" --help | options_of_help)
sim_help=$( ("$bin" simulate --help; echo --help) | options_of_help)
grep -q '^\.B catorium simulate' "$page" || { echo "the synopsis lacks the simulate command"; status=1; }
compare "catorium --help" "$game_help" "$(options_of_section OPTIONS)" OPTIONS
compare "catorium simulate --help" "$sim_help" "$(options_of_section SIMULATE)" SIMULATE
[ "$status" = 0 ] && echo "the man page lists every option of both helps"
exit "$status"
