#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run again:
# it only calls apt when something is missing, and says nothing when all is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git clang-format clang-tidy
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libtomlplusplus-dev libglm-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-deps: installing ${#missing[@]} missing package(s): ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup-deps: error: apt-get not found; this script needs a Debian-based system." >&2
  exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup-deps: error: not root and no sudo; install these packages as root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
echo "setup-deps: apt-get update"
$SUDO apt-get update -qq || { echo "setup-deps: error: apt-get update failed" >&2; exit 1; }
echo "setup-deps: apt-get install"
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
  || { echo "setup-deps: error: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
echo "setup-deps: done"
