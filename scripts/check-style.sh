#!/usr/bin/env bash
# Style checks of the C++ sources (src, tests, bench): clang-format must leave every file as
# it is (the committed .clang-format), no engine folder may include one above it
# (scripts/check-layers.py), and clang-tidy's checks (the committed .clang-tidy) must find
# nothing. Exits non-zero on the first kind of finding, naming the files.
#
# Usage: scripts/check-style.sh [--changed-since REV] [--tidy] [--format-only]
#   --changed-since REV  only files changed since REV (committed or not), format and layers
#                        only, so landing stays fast; default: the whole tree, clang-tidy too
#   --tidy               run clang-tidy on the changed files as well
#   --format-only        skip clang-tidy
# clang-tidy reads build/release/compile_commands.json (cmake --preset release makes it).
set -euo pipefail
cd "$(dirname "$0")/.."

since="" tidy="" 
while [ $# -gt 0 ]; do
  case "$1" in
    --changed-since) [ $# -ge 2 ] || { echo "check-style: --changed-since needs a revision" >&2; exit 2; }
                     since="$2"; shift 2 ;;
    --format-only) tidy=0; shift ;;
    --tidy) tidy=1; shift ;;
    *) echo "usage: scripts/check-style.sh [--changed-since REV] [--tidy] [--format-only]" >&2; exit 2 ;;
  esac
done
if [ -z "$tidy" ]; then if [ -n "$since" ]; then tidy=0; else tidy=1; fi; fi

patterns=('src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ -n "$since" ]; then
  git rev-parse --verify -q "$since^{commit}" >/dev/null \
    || { echo "check-style: unknown revision $since" >&2; exit 2; }
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$since" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
[ ${#files[@]} -gt 0 ] || exit 0

for tool in clang-format clang-tidy; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool is missing (scripts/setup-deps.sh installs it)" >&2; exit 1; }
done

JOBS="${JOBS:-$(nproc)}"
echo "check-style: clang-format on ${#files[@]} file(s)"
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$JOBS" -n 20 clang-format --dry-run -Werror 2>/tmp/check-style-format.$$; then
  grep -E '^[^ ].*: error:' /tmp/check-style-format.$$ | sed -E 's/:[0-9]+:[0-9]+: error:.*//' | sort -u \
    | sed 's/^/  not formatted: /'
  rm -f /tmp/check-style-format.$$
  echo "check-style: run clang-format -i on the files above" >&2
  exit 1
fi
rm -f /tmp/check-style-format.$$
echo "check-style: engine layers"
python3 scripts/check-layers.py || { echo "check-style: an engine folder includes one above it" >&2; exit 1; }
[ "$tidy" = 1 ] || exit 0

db=build/release
[ -f "$db/compile_commands.json" ] || cmake --preset release >/dev/null
mapfile -t units < <(printf '%s\n' "${files[@]}" | grep -E '\.cpp$' || true)
# A changed header is checked through the sources that include it directly.
for h in $(printf '%s\n' "${files[@]}" | grep -E '\.h$' || true); do
  while IFS= read -r user; do units+=("$user"); done < <(git grep -l "#include \"${h#src/}\"" -- 'src/*.cpp' 'tests/*.cpp' | head -3)
done
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u | grep -v '^$' || true)
[ ${#units[@]} -gt 0 ] || exit 0
echo "check-style: clang-tidy on ${#units[@]} source file(s)"
out=$(mktemp)
status=0
printf '%s\0' "${units[@]}" | xargs -0 -P "$JOBS" -n 4 clang-tidy -p "$db" --quiet > "$out" 2>/dev/null || status=$?
if [ $status -ne 0 ] || grep -q -E ': (warning|error):' "$out"; then
  # Every finding on one line, then the first ones in full.
  grep -E ': (warning|error):' "$out" | sed -E "s|^$PWD/||" | sort -u
  echo "check-style: the first findings in full:"
  grep -E ': (warning|error):' -A3 "$out" | head -40
  rm -f "$out"
  echo "check-style: clang-tidy found problems" >&2
  exit 1
fi
rm -f "$out"
echo "check-style: clean"
