#!/usr/bin/env bash
# scripts/compare-answers --judge on stand-ins: a drawing maker that always gives the L of the
# judge's fixture, and kelvos that answer run mode 1 with a fixed answer (the L's true offset,
# or the same with a line moved nearer than its distance) and run mode 2 with one message.
# A change of a true offset is a fault; a change of an answer that was none is allowed.
#
#   compare_answers_test.sh scripts/compare-answers KELVO_OFFSET_JUDGE JUDGE_FIXTURE_FOLDER
set -uo pipefail
compare=$(realpath "$1")
judge=$(realpath "$2")
fixture=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drawer" <<EOF
#!/bin/bash
cp "$fixture/kelvo.dat" "\$2"
cat "$fixture/l-chain.txt"
EOF
chmod +x "$work/drawer"
# A kelvo that writes its answer beside itself, as kelvo does.
kelvo() { # name answer
  {
    echo '#!/bin/bash'
    echo 'here=$(dirname "$0")'
    echo 'if [[ $1 != 1 ]]; then echo he >"$here/JWC_TEMP.TXT"; exit; fi'
    echo "cat >\"\$here/JWC_TEMP.TXT\" <<'ANSWER'"
    cat "$2"
    echo 'ANSWER'
  } >"$work/$1"
  chmod +x "$work/$1"
}
kelvo true "$fixture/l-chain-answer-1.txt"
sed 's/^10 10 80 10$/10 9 80 9/' "$fixture/l-chain-answer-1.txt" >"$work/moved.txt"
kelvo moved "$work/moved.txt"

failures=0
# check NAME STATUS EXPECTED-LINES  ARGUMENTS...
# compare-answers with ARGUMENTS on two drawings must end with STATUS and print every line of
# EXPECTED-LINES.
check() {
  local name=$1 status=$2 expected=$3
  shift 3
  local said got=0
  said=$(KELVO_RANDOM_DRAWING="$work/drawer" KELVO_OFFSET_JUDGE="$judge" TMPDIR="$work" \
    bash "$compare" "$@" 2 2>&1) || got=$?
  local missing
  missing=$(grep -vxF -f <(printf '%s\n' "$said") <<<"$expected")
  if [[ "$got" != "$status" || -n "$missing" ]]; then
    echo "FAIL: $name"
    echo "  status $got, expected $status"
    echo "  lines not printed:"; sed 's/^/    /' <<<"$missing"
    echo "  printed:"; sed 's/^/    /' <<<"$said"
    failures=$((failures + 1))
  fi
}

check "answers that stay the same" 0 \
  "judged on the old answer:
  identical:                                       4
  changed where the old answer was a true offset:  0 (faults)" \
  --judge "$work/true" "$work/true"
check "a true offset that changes" 1 \
  "  changed where the old answer was no true offset: 0 (allowed)
  changed where the old answer was a true offset:  2 (faults)
changed a true offset (seed:modes):
  1:1 2:1" \
  --judge "$work/true" "$work/moved"
check "an answer that was no true offset changes" 0 \
  "  changed where the old answer was no true offset: 2 (allowed)
  changed where the old answer was a true offset:  0 (faults)" \
  --judge "$work/moved" "$work/true"
check "without the judge every change fails" 1 "differing:         2" "$work/moved" "$work/true"
((failures == 0))
