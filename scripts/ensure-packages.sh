# Sourced by run.sh and test.sh: ensure_packages PKG... installs, with
# apt-get, those of the given Debian packages that are not installed yet
# (through sudo when not root). Nothing is done when all are present.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the window needs, tests and benchmarks aside.
# (Qt Charts' CMake package needs Qt OpenGL's, which only libqt6opengl6-dev holds.)
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins fontconfig fonts-liberation fonts-dejavu-core
                libcli11-dev nlohmann-json3-dev)
