#!/usr/bin/env bash
# Installs what is missing, builds the release preset and the Debian package from it
# (cpack -G DEB): build/release/qta-viewer_<version>_<architecture>.deb, whose path it prints last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
package="build/release/qta-viewer_${version}_$(dpkg --print-architecture).deb"
test -f "$package"
echo "$package"
