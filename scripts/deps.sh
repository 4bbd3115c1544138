#!/usr/bin/env bash
# Installs the Debian packages that are missing: scripts/deps.sh [--test] [PACKAGE...]
# Without --test: what building and running the editor needs. --test adds what the stages of
# scripts/test.sh need (test and benchmark libraries, clang and its sanitizer and fuzzing run-time,
# the format check, the package checks); further names are installed as given.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins nlohmann-json3-dev
          libudev-dev fonts-wqy-microhei qt6-translations-l10n qt6-l10n-tools)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev clang-format python3
               dpkg-dev file desktop-file-utils xdg-utils libfile-mimeinfo-perl poppler-utils)
if [ "${1:-}" = --test ]; then
  packages+=("${test_packages[@]}")
  shift
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
