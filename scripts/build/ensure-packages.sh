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

# What building and running the window and tarvik-report needs, tests and
# benchmarks aside (libboost-dev gives Boost.Math, header-only; librsvg2-bin
# renders the installed icons from their SVG; Qt Charts' CMake package needs
# Qt OpenGL's, which only libqt6opengl6-dev holds; qt6-svg-dev writes the
# report's charts as SVG; qt6-tools-dev holds the CMake package of Qt's
# translation tools and qt6-l10n-tools the tools themselves, which compile
# the window's English; qt6-translations-l10n is Qt's own Russian for its
# buttons and dialogs; liblua5.4-dev runs players' own systems, written in
# Lua, and pkgconf's pkg-config is how CMake finds it). scripts/build/check-package-lists.sh checks, after a
# build, that these lists name every package the build read.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
                fontconfig fonts-liberation fonts-dejavu-core
                libcli11-dev nlohmann-json3-dev libboost-dev librsvg2-bin liblua5.4-dev pkgconf)

# What test.sh's own stages need: GoogleTest and GoogleMock, Google
# Benchmark, clang with its sanitizer and libFuzzer runtimes and llvm (its
# archiver, which CMake picks for the clang build where it is installed, so
# that every machine builds the fuzzers alike), git, with
# which the checks list the tracked files, and strace, with which the
# package check sees what the window opens as it runs; clang-format and
# clang-tidy, which check the sources' form and common faults.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev llvm git strace
               clang-format clang-tidy)

# What scripts/build/test-install.sh needs: validators for the desktop entry and
# the AppStream metainfo, man to check the manual pages, and the Debian
# packaging tools (dpkg-shlibdeps in dpkg-dev, file for CPack, lintian).
INSTALL_CHECK_PACKAGES=(desktop-file-utils appstream man-db groff-base dpkg-dev file lintian)

# What scripts/build/test-windows.sh needs: the MinGW-w64 cross compiler (with
# POSIX threads, for std::thread), Wine to run its programs, and
# GoogleTest's source, which the cross build compiles (libcli11-dev and
# nlohmann-json3-dev and libboost-dev above give the header-only libraries).
WINDOWS_CHECK_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 googletest libcli11-dev nlohmann-json3-dev
                        libboost-dev cmake ninja-build)

# What the pictures of scripts/assets/ need: a virtual display, a way to
# click in it, and ImageMagick's import to take the picture.
ASSET_PACKAGES=(xvfb xauth xdotool imagemagick)

# What the timings of scripts/measure/ need: hyperfine, Python to read its
# JSON, and valgrind for instruction counts.
MEASURE_PACKAGES=(hyperfine python3 valgrind)
