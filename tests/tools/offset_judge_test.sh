#!/usr/bin/env bash
# kelvo-offset-judge on small answers: an L offset inside by rows at 10 and 20 (one pen) and
# 30, a circle offset inside past its radius (nothing drawn) or through the side point, and a
# chain of two lines of no length. The true offsets pass; the same answers with a line moved
# nearer than its distance, drawn twice, on the other side or left out, or with rows out of
# their order or pen, do not.
#
#   offset_judge_test.sh KELVO_OFFSET_JUDGE FIXTURE_FOLDER
set -uo pipefail
judge=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# check NAME DRAWING MODE EDIT  STATUS VERDICT
# Judges DRAWING's answer in run mode MODE, edited by the sed script EDIT; the judge must end
# with STATUS and say a line starting with VERDICT.
check() {
  local name=$1 drawing=$2 mode=$3 edit=$4 status=$5 verdict=$6
  sed "$edit" "$fixture/$drawing-answer-$mode.txt" >"$work/answer.txt"
  local said got=0
  said=$("$judge" "$fixture/$drawing.txt" "$fixture/kelvo.dat" "$mode" "$work/answer.txt" 2>&1) ||
    got=$?
  if [[ "$got" != "$status" || "$said" != "$verdict"* ]]; then
    echo "FAIL: $name"
    echo "  status $got, expected $status"
    echo "  said: $said"
    echo "  expected a line starting: $verdict"
    failures=$((failures + 1))
  fi
}

true_offset=true-offset
row1="not-true-offset: row 1 (distance 10): "

check "the L's true offset" l-chain 1 '' 0 "$true_offset"
check "a line moved nearer than its row's distance" l-chain 1 's/^10 10 80 10$/10 9 80 9/' \
  1 "${row1}drawn at 9 from the chain"
check "part of a line drawn again" l-chain 1 '/^10 10 80 10$/a 40 10 60 10' \
  1 "${row1}drawn twice"
check "a line on the other side" l-chain 1 '/^10 10 80 10$/a -10 50 -10 10' \
  1 "${row1}drawn on the other side"
check "a line left out" l-chain 1 '/^10 10 80 10$/d' 1 "${row1}true offset not drawn"
check "nothing drawn where the offset is not empty" l-chain 1 $'$a he\n/^[0-9]/d' \
  1 "${row1}true offset not drawn"
check "rows of one pen out of order" l-chain 1 '5,6{H;d}; 8{G;s/\n//}' \
  1 "${row1}true offset not drawn"
check "a row's lines under the pen of the row before" l-chain 1 '/^lc3$/d' \
  1 "not-true-offset: the pen lines of row 3"
check "nothing drawn inside a circle past its radius" circle 1 '' 0 "$true_offset"
check "the circle through the side point" circle 2 '' 0 "$true_offset"
check "a circle drawn nearer than through the side point" circle 2 's/^ci 0 0 1$/ci 0 0 1.5/' \
  1 "not-true-offset: row 1 (distance 4): drawn at 3.5 from the chain"
check "nothing drawn beside a chain that is one point" point 1 '' 0 "$true_offset"
check "a line beside a chain that is one point, which has no side" point 1 '/^lt1$/a 0 20 40 20' \
  1 "${row1}drawn on the other side"

# Run mode 3 is not judged: a usage error.
"$judge" "$fixture/l-chain.txt" "$fixture/kelvo.dat" 3 "$fixture/l-chain-answer-1.txt" 2>/dev/null
status=$?
if ((status != 2)); then
  echo "FAIL: run mode 3 ended with status $status, expected 2"
  failures=$((failures + 1))
fi
((failures == 0))
