#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the bundled example: calibrates
# channels 1 and 0 of examples/method.json (channel 0 pools the methane of both channels),
# then quantifies both channels of examples/assay.json with the new calibration. The
# results go to build/example/, with the calibration report of channel 0 as a web page; the
# quantified assay is printed.
set -euo pipefail
source "$(dirname "$0")/scripts/session.sh"
out=$BUILD_DIR/example
mkdir -p "$out"
bin/calibhost --config examples/config.json calibrate examples/method.json --channel 1 -o "$out/method-1.json"
bin/calibhost --config examples/config.json calibrate "$out/method-1.json" --channel 0 -o "$out/method.json"
bin/calibhost --config examples/config.json quantify "$out/method.json" examples/assay.json --channel 1 -o "$out/assay-1.json"
bin/calibhost --config examples/config.json quantify "$out/method.json" "$out/assay-1.json" --channel 0 -o "$out/assay.json"
echo "calibrated method: $out/method.json" >&2
echo "quantified assay:  $out/assay.json" >&2
cat "$out/assay.json"
# The calibration dialog on the calibrated example, driven by a script: "Пропан" with its
# second level selected, so that the chart shows the points, the highlighted level and the
# model line; the picture goes to build/example/. The dialog is closed with Cancel.
cat >"$out/dialog-script.txt" <<SCRIPT
select-component 2
select-row 1
screenshot $out/calibration-dialog.png
cancel
SCRIPT
bin/calibhost --config examples/config.json edit "$out/method.json" --channel 0 --script "$out/dialog-script.txt" \
  -o "$out/method-dialog.json" >/dev/null
echo "calibration dialog: $out/calibration-dialog.png" >&2
bin/calibhost --config examples/config.json report examples/method.json --channel 0 \
  --max-deviation 10 --max-rsd 5 -o "$out/report.html"
echo "calibration report: $out/report.html" >&2
