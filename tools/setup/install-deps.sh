#!/usr/bin/env bash
# Installs every package the build, the tests and the benchmarks need (Debian, i386 multiarch).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  g++ g++-multilib cmake ninja-build pkg-config \
  libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386 \
  zlib1g-dev:i386 libpng-dev:i386 libspeex-dev:i386 \
  libjpeg62-turbo-dev:i386 libsdl2-dev:i386 libfreetype-dev:i386 fonts-dejavu-core \
  libespeak-ng-dev:i386 >/dev/null
# The end-to-end checks (tests/e2e): a virtual display, key events, screenshots and picture
# measures, the window list, and the checks' own language.
$SUDO apt-get install -y -qq --no-install-recommends \
  xvfb xdotool imagemagick x11-utils python3 >/dev/null
