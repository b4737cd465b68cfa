#!/usr/bin/env bash
# File names as a shell user gives them to bin/calibhost: relative names in the current folder
# that Windows would take for another file are refused (exit 2, the file and why named, the
# other file's bytes unchanged); standard input and output are named -, /dev/stdin and
# /dev/stdout, or by symbolic links to them, whatever streams the shared Wine session has. A failure is shown with what the
# run printed.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
host=$root/bin/calibhost
method=$root/examples/method.json
failures=0
fail() {
  echo "FAILED: $1"
  [ -f "${2:-}" ] && sed 's/^/  stderr: /' "$2"
  failures=$((failures + 1))
}

"$host" calibrate "$method" --channel 1 </dev/null >"$work/reference.json" || fail "the reference run failed"
cd "$work" || exit 1
# Calibrated already, the method changes no more: each run below writes the reference's bytes,
# its audit-trail entry (of the reference run) included.
cp "$work/reference.json" method.json
printf 'the other file' >out.json
for name in OUT.json out.json. 'out.json ' nul.json NUL.html aux com1.json; do
  "$host" calibrate method.json --channel 1 -o "$name" </dev/null >"$work/refused.out" 2>"$work/refused.err"
  status=$?
  [ $status -eq 2 ] && grep -q "^calibhost: $name: refused: " "$work/refused.err" && [ ! -s "$work/refused.out" ] ||
    fail "-o \"$name\": exit $status" "$work/refused.err"
  [ "$(cat out.json)" = "the other file" ] || fail "-o \"$name\" changed out.json"
  [ "$(ls | wc -l)" -eq 5 ] || fail "-o \"$name\" left a file: $(ls)"
done
"$host" calibrate METHOD.json --channel 1 </dev/null >/dev/null 2>"$work/refused.err"
status=$?
[ $status -eq 2 ] && grep -q 'METHOD.json: refused: Windows would take it for the existing "method.json"' "$work/refused.err" ||
  fail "calibrate METHOD.json: exit $status" "$work/refused.err"

# The run's own streams, also while the session's are /dev/null.
for out in - /dev/stdout; do
  "$host" calibrate method.json --channel 1 -o "$out" </dev/null >"$work/stream.json" 2>"$work/stream.err"
  status=$?
  [ $status -eq 0 ] && cmp -s "$work/stream.json" "$work/reference.json" || fail "-o $out: exit $status" "$work/stream.err"
done
for input in /dev/stdin -; do
  "$host" calibrate "$input" --channel 1 <method.json >"$work/stream.json" 2>"$work/stream.err"
  status=$?
  [ $status -eq 0 ] && cmp -s "$work/stream.json" "$work/reference.json" || fail "calibrate $input: exit $status" "$work/stream.err"
done
# A name that leads to the run's own streams through symbolic links is that stream, whether the
# stream is a file or a pipe (the session's server would follow the links to its own /dev/null).
ln -s /dev/stdout to-stdout.json
ln -s /proc/self/fd/1 to-fd1.json
ln -s to-stdout.json to-link.json
ln -s /dev/fd/0 to-stdin.json
for out in to-stdout.json to-fd1.json to-link.json; do
  "$host" calibrate method.json --channel 1 -o "$out" </dev/null >"$work/stream.json" 2>"$work/stream.err"
  status=$?
  [ $status -eq 0 ] && cmp -s "$work/stream.json" "$work/reference.json" || fail "-o $out: exit $status" "$work/stream.err"
  "$host" calibrate method.json --channel 1 -o "$out" </dev/null 2>"$work/stream.err" | cat >"$work/stream.json"
  cmp -s "$work/stream.json" "$work/reference.json" || fail "-o $out into a pipe" "$work/stream.err"
  [ -L "$out" ] || fail "-o $out replaced the link"
done
"$host" calibrate to-stdin.json --channel 1 <method.json >"$work/stream.json" 2>"$work/stream.err"
status=$?
[ $status -eq 0 ] && cmp -s "$work/stream.json" "$work/reference.json" || fail "calibrate to-stdin.json: exit $status" "$work/stream.err"
cat method.json | "$host" calibrate to-stdin.json --channel 1 >"$work/stream.json" 2>"$work/stream.err"
cmp -s "$work/stream.json" "$work/reference.json" || fail "calibrate to-stdin.json from a pipe" "$work/stream.err"
"$host" calibrate method.json --channel 1 -o to-stdin.json <method.json >"$work/refused.out" 2>"$work/refused.err"
status=$?
[ $status -eq 2 ] && grep -q '^calibhost: to-stdin.json: refused: standard input cannot be written' "$work/refused.err" &&
  [ ! -s "$work/refused.out" ] || fail "-o to-stdin.json: exit $status" "$work/refused.err"
# A link to another device or file is no stream: /dev/null swallows the output, a file is written.
ln -s /dev/null to-null.json
ln -s out.json to-out.json
"$host" calibrate method.json --channel 1 -o to-null.json </dev/null >"$work/stream.json" 2>"$work/stream.err"
status=$?
[ $status -eq 0 ] && [ ! -s "$work/stream.json" ] && [ -L to-null.json ] || fail "-o to-null.json: exit $status" "$work/stream.err"
"$host" calibrate method.json --channel 1 -o to-out.json </dev/null >"$work/stream.json" 2>"$work/stream.err"
status=$?
[ $status -eq 0 ] && [ ! -s "$work/stream.json" ] && cmp -s out.json "$work/reference.json" ||
  fail "-o to-out.json: exit $status" "$work/stream.err"
cat method.json | "$host" calibrate /dev/stdin --channel 1 -o piped.json 2>"$work/stream.err"
cmp -s piped.json "$work/reference.json" || fail "calibrate /dev/stdin from a pipe" "$work/stream.err"
echo '{"DecimalPlacesC": 1}' | "$host" --config /dev/stdin calibrate method.json --channel 1 >/dev/null 2>"$work/stream.err" ||
  fail "--config /dev/stdin" "$work/stream.err"
# A report of a method read from standard input: the figures and the hash are of the bytes read;
# standard input is not standard output, so "-" for both is no report over its method file.
"$host" report /dev/stdin --channel 0 --format json <method.json >"$work/report.json" 2>"$work/stream.err"
status=$?
sum=$(sha256sum method.json | cut -d' ' -f1)
[ $status -eq 0 ] && grep -q "\"sha256\": \"$sum\"" "$work/report.json" ||
  fail "report /dev/stdin: exit $status, or not the hash of the bytes read" "$work/stream.err"
"$host" report - --channel 0 -o - <method.json >"$work/report.html" 2>"$work/stream.err"
status=$?
[ $status -eq 0 ] && grep -q '</html>' "$work/report.html" || fail "report - -o -: exit $status" "$work/stream.err"

# A script read from standard input is checked before anything else.
printf 'dump\nfrobnicate\n' | "$host" edit method.json --channel 0 --script /dev/stdin >/dev/null 2>"$work/stream.err"
status=$?
[ $status -eq 2 ] && grep -q '/dev/stdin:2: unknown command "frobnicate"' "$work/stream.err" ||
  fail "--script /dev/stdin with a bad line: exit $status" "$work/stream.err"
# The reference mixtures' file of quantify --uncertainty goes the same way.
cp "$root/tests/calibhost/data/uncertainty-standards.json" standards.json
cp "$root/tests/calibhost/data/uncertainty-assay.json" assay.json
cp "$root/tests/calibhost/data/uncertainty-method.json" calibrated.json
"$host" quantify calibrated.json assay.json --channel 0 --uncertainty --standards STANDARDS.json </dev/null \
  >"$work/refused.out" 2>"$work/refused.err"
status=$?
[ $status -eq 2 ] && grep -q 'STANDARDS.json: refused: Windows would take it for the existing "standards.json"' \
  "$work/refused.err" && [ ! -s "$work/refused.out" ] || fail "--standards STANDARDS.json: exit $status" "$work/refused.err"
"$host" quantify calibrated.json assay.json --channel 0 --uncertainty --standards /dev/stdin <standards.json \
  >"$work/stream.json" 2>"$work/stream.err" && grep -q '"ustd": [0-9]' "$work/stream.json" ||
  fail "--standards /dev/stdin" "$work/stream.err"
echo "$failures failures"
[ "$failures" -eq 0 ]
