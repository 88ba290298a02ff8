#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and any packages named
# as arguments; skips what is there. With --list it prints the packages, one a line, and installs
# nothing.
set -euo pipefail
required=(
  # What the programs load at run time besides the libraries they link: Qt's own texts in Chinese,
  # the platform plugins (xcb for the desktop, offscreen for qta-cli, the help build and the
  # tests; Debian 12 ships them in libqt6gui6), the face set every text is drawn in (Liberation
  # Sans and Serif for Arial and Times New Roman, Noto Sans and Serif CJK SC for 黑体 and 宋体,
  # DejaVu Sans for the signs the others lack), the desktop's opener. The Debian package depends
  # on the same (QTA_RUNTIME_PACKAGES in CMakeLists.txt; tests/check_runtime_packages.sh compares).
  qt6-translations-l10n libqt6gui6 fonts-liberation2 fonts-noto-cjk fonts-dejavu-core xdg-utils
  # Building (help2man makes the manual pages from the programs' --help), and the Debian package
  # (cpack finds the programs' libraries with file and dpkg-shlibdeps from build-essential's
  # dpkg-dev).
  build-essential cmake ninja-build pkg-config qt6-base-dev libzip-dev libfontconfig-dev file git
  help2man
  # The archive catalogue (catalogue/): SQLite keeps it (the Debian package depends on its library
  # through dpkg-shlibdeps), XXH3 hashes each record's bytes so that a moved record is known again
  # (compiled in from xxHash's header).
  libsqlite3-dev libxxhash-dev
  # The tests, benchmarks and style check, and the readers the tests check the outputs with:
  # poppler's pdftotext and pdffonts, python-docx, pypdf (which reads a PDF's text as its
  # character maps give it), LibreOffice's writer (which lays the .docx out), the desktop entry's
  # validator, bash-completion for the test of qta-cli's completion; the shared report-number
  # counter's test mounts a folder twice (unshare, mount). Python also runs the sample record's
  # generator, whose output a test compares with the sample.
  libgtest-dev libgmock-dev libbenchmark-dev clang-format poppler-utils python3 python3-docx
  python3-pypdf libreoffice-writer-nogui desktop-file-utils bash-completion util-linux mount
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${required[@]}"
  exit 0
fi
packages=("${required[@]}" "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
