#!/usr/bin/env bash
# Fails when the generated assets in assets/ are not what their scripts make: runs every
# generator in place (courses and their scenery, then the gameplay scene that lists them, then
# the front-end scenes that own the build order) and compares assets/ with what git has; then
# checks the course generator itself on a copy of assets/ (scripts/test_course_sources.py).
# Refuses to start when assets/ has uncommitted changes, so nothing of yours is overwritten.
# Usage: scripts/check-generated.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain -- assets)" ]; then
  echo "check-generated: assets/ has uncommitted changes; commit or stash them first:" >&2
  git status --short -- assets | head -20 >&2
  exit 2
fi

for script in make_courses make_scenery make_gameplay_scene make_frontend_scenes; do
  if ! python3 "scripts/$script.py" >/tmp/check-generated.$$ 2>&1; then
    cat /tmp/check-generated.$$ >&2; rm -f /tmp/check-generated.$$
    echo "check-generated: scripts/$script.py failed" >&2
    exit 1
  fi
done
rm -f /tmp/check-generated.$$

if [ -n "$(git status --porcelain -- assets)" ]; then
  echo "check-generated: these generated assets differ from what their scripts make:" >&2
  git status --short -- assets >&2
  echo "check-generated: the scripts' output is now in assets/; review it (git diff assets) and commit it with the script change" >&2
  exit 1
fi
echo "check-generated: assets/ matches its scripts"
if ! python3 scripts/test_course_sources.py; then
  echo "check-generated: the course generator's own checks failed" >&2
  exit 1
fi
