#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the benchmarks need.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  # (GTK's own headers: the program asks it for a display before the window layer starts.)
  libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin fonts-noto-cjk
  clang libclang-rt-14-dev
  librsvg2-bin poppler-utils
  # GTK draws its symbolic icons (arrows, check marks) through it.
  librsvg2-common
  # A window manager and X tools for the GUI tests where stacking and focus matter.
  openbox xdotool x11-utils
  # X headers for the tests that drive the window manager and send input as one burst.
  libx11-dev libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "deps: missing packages: ${missing[*]}; run scripts/deps.sh as root, or install them with apt-get." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
