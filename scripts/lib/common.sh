# Shared by scripts/run and scripts/test: install what the build needs, then
# configure and build. Sourced, not run.

SORVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SORVIK_BUILD_DIR="${SORVIK_BUILD_DIR:-$SORVIK_ROOT/build}"

SORVIK_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qtbase5-dev libqt5opengl5-dev qt5-image-formats-plugins
  libvtk9-dev libvtk9-qt-dev libtbb-dev libopencv-dev libdcmtk-dev dcmtk
  libclhep-dev libxrl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils fonts-dejavu-core
  python3 poppler-utils dicom3tools python3-pydicom
)

sorvik_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

sorvik_install_packages() {
  local missing=()
  local pkg
  for pkg in "${SORVIK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  sorvik_as_root apt-get update -qq
  sorvik_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

sorvik_build() {
  # CMAKE_BUILD_PARALLEL_LEVEL limits the jobs on a shared machine.
  local jobs
  jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  cmake -S "$SORVIK_ROOT" -B "$SORVIK_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$SORVIK_BUILD_DIR" -j "$jobs"
}
