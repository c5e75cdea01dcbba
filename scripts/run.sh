#!/usr/bin/env bash
# Sets up, builds and launches Vorel.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target vorel
exec ./build/vorel "$@"
