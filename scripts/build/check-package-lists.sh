#!/usr/bin/env bash
# Checks that the package lists of scripts/build/ensure-packages.sh name
# everything a build read and everything the checks run, so that a fresh
# machine, which has only what the lists install, builds and tests as this
# one does. Run after a build:
#
#   scripts/build/check-package-lists.sh [--without PKG]... [--checks] BUILD_FOLDER...
#
# A folder given after --checks was built for the checks alone (sanitizers,
# fuzzing, the Windows cross build): what it read may come from any list.
#
# For each build folder it gathers the files from outside the repository
# that the build read:
#   - the CMake package files it loaded (the cache's *_DIR folders) and the
#     programs it found (the cache's FILEPATH entries);
#   - the headers in the compilers' dependency records (ninja -t deps);
#   - the libraries each program and module links (ldd), and the files the
#     window opens as it starts (strace): plugins, fonts, translations;
# and, for the repository as a whole, the programs its scripts start (a
# command word of a tracked *.sh that is a file on the PATH) and those the
# C++ tests start through the shell.
#
# Each file is mapped to its Debian package through dpkg's own file lists.
# The package must be one a list names, one that a listed package depends
# on (Depends and Pre-Depends, recursively), or one every Debian system has
# (essential or of priority "required", with what they depend on). What the
# shipped programs need (the window, its report module, tarvik-report, and
# the headers and CMake packages behind them) must come from BUILD_PACKAGES
# alone, the list run.sh installs; the tests' and scripts' from any list.
#
# --without PKG checks as if PKG were taken out of every list: the way to
# see that a listed package is needed. Prints each unlisted package with one
# file that needs it, and exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

without=()
builds=()
checks_only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --without) without+=("$2"); shift 2 ;;
    --checks) builds+=("$2"); checks_only+=("$(realpath "$2")"); shift 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
[ ${#builds[@]} -gt 0 ] || {
  echo "usage: $0 [--without PKG]... [--checks] BUILD_FOLDER..." >&2
  exit 2
}

source scripts/build/ensure-packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The listed packages, less those taken out.
listed() {
  local package skip
  for package in "$@"; do
    for skip in "${without[@]}"; do [ "$package" = "$skip" ] && continue 2; done
    echo "$package"
  done
}

# The installed packages that the given ones are or need (Pre-Depends and
# Depends, recursively), one a line. Of a group of alternatives only the
# first installed one counts: that is the one apt puts on a fresh machine,
# so a font that merely stands as a later alternative here must be listed.
closure() {
  [ $# -gt 0 ] || return 0
  dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
    awk -F'\t' -v roots="$*" '
    function bare(word) { sub(/^ +/, "", word); sub(/[ (:].*/, "", word); return word }
    $1 ~ /^.i/ {
      installed[$2] = 1; needs[$2] = $4
      n = split($3, provided, ",")
      for (i = 1; i <= n; i++) provider[bare(provided[i])] = provider[bare(provided[i])] " " $2
    }
    function first_met(group,   m, alternatives, i, name) {
      m = split(group, alternatives, "|")
      for (i = 1; i <= m; i++) {
        name = bare(alternatives[i])
        if (name in installed) return name
        if (name in provider) return provider[name]
      }
      return ""
    }
    END {
      n = split(roots, queue, " ")
      for (i = 1; i <= n; i++) wanted[queue[i]] = 1
      for (head = 1; head <= n; head++) {
        package = queue[head]
        if (!(package in installed)) continue
        print package
        g = split(needs[package], groups, ",")
        for (j = 1; j <= g; j++) {
          k = split(first_met(groups[j]), met, " ")
          for (l = 1; l <= k; l++) if (!(met[l] in wanted)) { wanted[met[l]] = 1; queue[++n] = met[l] }
        }
      }
    }' | sort -u
}

# What every Debian system has: the essential packages and the others of
# priority "required", which even a minimal install (debootstrap's) holds.
mapfile -t essential < <(dpkg-query -W -f='${Package}\t${Essential}\t${Priority}\n' |
  awk -F'\t' '$2 == "yes" || $3 == "required" {print $1}')
mapfile -t shipped_lists < <(listed "${BUILD_PACKAGES[@]}")
mapfile -t all_lists < <(listed "${BUILD_PACKAGES[@]}" "${INSTALL_CHECK_PACKAGES[@]}" \
  "${TEST_PACKAGES[@]}" "${WINDOWS_CHECK_PACKAGES[@]}" "${ASSET_PACKAGES[@]}" "${MEASURE_PACKAGES[@]}")
closure "${essential[@]}" "${shipped_lists[@]}" >"$work/allowed-shipped"
closure "${essential[@]}" "${all_lists[@]}" >"$work/allowed-all"

# Every file dpkg installed, "path<TAB>package", paths as after the /usr
# merge (/lib/x is /usr/lib/x), so that either spelling finds its package.
usr_merged() { sed -E 's#^/(lib|lib32|lib64|libx32|bin|sbin)/#/usr/\1/#'; }
awk 'FNR == 1 { p = FILENAME; sub(".*/", "", p); sub("\\.list$", "", p); sub(":.*", "", p) }
     { print $0 "\t" p }' /var/lib/dpkg/info/*.list | usr_merged | sort -u -t$'\t' -k1,1 >"$work/owners"

# need TIER FILE: a file that the named tier (shipped or all) needs; those
# inside the repository or a build folder, the project's own, are dropped
# below, once the list holds each file once.
# In a folder built for the checks alone, every need is the checks'.
need() {
  local tier=$1
  [ "${only_checks:-no}" = yes ] && tier=all
  printf '%s\t%s\n' "$tier" "$2"
} >>"$work/wanted"
: >"$work/wanted"

# trace_window PROGRAM LANG: the files under /usr that the window opens as
# it starts, one a line. A fixed time is not enough on a busy machine, so
# the trace runs until the window has opened nothing for three seconds (it
# has shown its files and waits for the player), for at most a minute.
# The C library's locale files are probed, not needed: setlocale goes on
# without them (locale.alias is in "locales", on few machines).
trace_window() {
  local trace=$work/trace size=-1 now quiet=0 tracer
  : >"$trace"
  (cd "$work" && LANG=$2 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
    exec strace -f -qq -e trace=openat -o "$trace" "$1" "$repo/samples/example.txt" >/dev/null 2>&1) &
  tracer=$!
  for _ in $(seq 120); do
    sleep 0.5
    now=$(stat -c %s "$trace")
    if [ "$now" -gt 0 ] && [ "$now" = "$size" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 6 ] && break
    else
      quiet=0
    fi
    size=$now
  done
  kill $(pgrep -P "$tracer") "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  sed -nE 's#.*openat\([^"]*"(/(usr|lib|var/cache/fontconfig)[^"]*)".*= [0-9]+$#\1#p' "$trace" | sort -u
}

# The variables of the project's own find_program calls, and pkg-config's
# where the project's own CMake files run it (pkg_check_modules).
own_programs=$(git ls-files '*CMakeLists.txt' '*.cmake' | xargs grep -ohE 'find_program\([A-Za-z0-9_]+' |
  sed 's/find_program(//' | sort -u | tr '\n' ' ')
if git ls-files '*CMakeLists.txt' '*.cmake' | xargs grep -qE 'pkg_(check|search)_module'; then
  own_programs+=" PKG_CONFIG_EXECUTABLE"
fi

for build in "${builds[@]}"; do
  build=$(realpath "$build")
  # A folder built for the checks alone (sanitizers, fuzzing, the Windows
  # cross build): everything it read is the checks'.
  only_checks=no
  for folder in "${checks_only[@]}"; do [ "$folder" = "$build" ] && only_checks=yes; done
  [ -f "$build/CMakeCache.txt" ] || { echo "$build: not a configured build folder" >&2; exit 2; }

  # CMake packages: the *.cmake files of each package folder (a *_DIR entry;
  # an *_INCLUDE_DIR is a header folder, whose headers the deps below give).
  # GoogleTest's and Google Benchmark's are the tests' own.
  while IFS='=' read -r entry folder; do
    name=${entry%%_DIR:*}
    tier=shipped
    case "$name" in *_INCLUDE) continue ;; GTest | GMock | benchmark) tier=all ;; esac
    [ -d "$folder" ] || continue
    for file in "$folder"/*.cmake; do [ -f "$file" ] && need "$tier" "$file"; done
  done < <(grep -E '^[A-Za-z0-9_]+_DIR:(PATH|UNINITIALIZED|STRING)=/' "$build/CMakeCache.txt")
  # Programs: the toolchain ninja runs, and those the project's own CMake
  # files find or run; what CMake or a library's find module merely found
  # (addr2line, lld) is not run, and the libraries linked come
  # from ldd below.
  while IFS='=' read -r entry file; do
    name=${entry%%:FILEPATH}
    case " $own_programs " in
      *" $name "*) ;;
      # What ninja runs: the compiler (which links too), the archiver.
      *) case "$name" in CMAKE_CXX_COMPILER | CMAKE_AR | CMAKE_RANLIB | CMAKE_MAKE_PROGRAM) ;; *) continue ;; esac ;;
    esac
    [ -f "$file" ] && need shipped "$file"
  done < <(grep -E '^[A-Za-z0-9_]+:FILEPATH=/' "$build/CMakeCache.txt")

  # Headers: an object of tests/, bench/ or fuzz/ is the tests'.
  ninja -C "$build" -t deps 2>/dev/null | awk -v build="$build" -v only_checks="$only_checks" '
    / #deps / { tier = (only_checks == "yes" || $0 ~ "^(tests|bench|fuzz)/") ? "all" : "shipped"; next }
    /^    / { file = substr($0, 5); if (file !~ "^/") file = build "/" file; print tier "\t" file }
  ' | sort -u >>"$work/wanted"

  # Libraries of every program and shared object built.
  while IFS= read -r -d '' binary; do
    [ "$(head -c 4 "$binary" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    case "$(basename "$binary")" in
      tarvik | tarvik-report | libtarvik-report-window.so) tier=shipped ;;
      *) tier=all ;;
    esac
    while read -r library; do need "$tier" "$library"; done < <(
      ldd "$binary" 2>/dev/null | sed -nE 's#.*=> (/[^ ]+) .*#\1#p; s#^\s*(/[^ ]+) \(.*#\1#p')
  done < <(find "$build" -type f -perm -u+x -print0)

  # What the window reads as it runs, which no link line shows: Qt's
  # platform plugin, fonts and their configuration, Qt's own Russian. It is
  # started offscreen on a sample, in each language, under strace, and every
  # file under /usr it opens counts.
  if [ -x "$build/window/tarvik" ]; then
    for language in ru_RU.UTF-8 en_US.UTF-8; do
      trace_window "$build/window/tarvik" "$language" |
        grep -vE '^/usr/(share|lib)/locale/' |
        while read -r file; do [ -f "$file" ] && need shipped "$file"; done
    done
  fi

done

# Programs the scripts start: a word that begins a command in one and that
# the PATH finds as a file; and those the C++ tests start by name.
# Looked up on Debian's own PATH: a user's (pyenv's shims, say) is not what a
# fresh machine has.
system_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
while IFS= read -r word; do
  path=$(PATH=$system_path command -v -- "$word" 2>/dev/null) || continue
  [ "${path#/}" != "$path" ] && [ -f "$path" ] && need all "$path"
done < <(git ls-files '*.sh' | xargs perl scripts/build/script-commands.pl | sort -u)
for program in sh wine64 wineserver; do
  path=$(PATH=$system_path command -v "$program" 2>/dev/null) && need all "$path"
done

# Each file once, outside the repository, beside the file it leads to (a
# library's versioned file, the compiler an alternative points at): either
# may be the one dpkg owns.
sort -u "$work/wanted" | awk -F'\t' -v repo="$repo/" 'index($2, repo) != 1' >"$work/outside"
cut -f2 "$work/outside" | tr '\n' '\0' | xargs -0 -r realpath -m -- >"$work/resolved"
paste "$work/outside" "$work/resolved" |
  while IFS=$'\t' read -r tier file resolved; do
    [ -e "$file" ] && printf '%s\t%s\t%s\n' "$tier" "$file" "$resolved"
  done >"$work/needed"

# Each needed file to its package; a package allowed to the tier passes, and
# a file that no package installed fails (a hand install in /usr/local, say).
sort -u "$work/needed" | awk -F'\t' -v shipped="$work/allowed-shipped" -v all="$work/allowed-all" \
  -v owners="$work/owners" '
  function merged(path) {
    if (path ~ "^/(lib|lib32|lib64|libx32|bin|sbin)/") path = "/usr" path
    return path
  }
  BEGIN {
    while ((getline line < shipped) > 0) ok["shipped", line] = 1
    while ((getline line < all) > 0) ok["all", line] = 1
    while ((getline line < owners) > 0) { split(line, f, "\t"); owner[f[1]] = f[2] }
  }
  {
    tier = $1; file = $2; owners_of = ""
    if (merged($2) in owner) owners_of = owner[merged($2)]
    if (merged($3) in owner) owners_of = owners_of (owners_of == "" ? "" : ", ") owner[merged($3)]
    # Font caches are no package files: the trigger of fontconfig writes them,
    # and without it every start of the window searches the fonts again.
    if (owners_of == "" && file ~ "^/var/cache/fontconfig/") owners_of = "fontconfig"
    if (owners_of == "") { print "(no package): " file; next }
    # A file of several packages ("a, b") passes when any one is allowed.
    m = split(owners_of, packages, ", "); allowed = 0
    for (j = 1; j <= m; j++) if ((tier, packages[j]) in ok) allowed = 1
    if (allowed) next
    what = packages[1] (tier == "shipped" ? " (not in BUILD_PACKAGES)" : " (in no list)")
    if (!(what in said)) { said[what] = 1; print what ": " file }
  }' | sort >"$work/unlisted"

files=$(cut -f2 "$work/needed" | sort -u | wc -l)
if [ -s "$work/unlisted" ]; then
  echo "check-package-lists: the build or the checks need these, and no list names their package:" >&2
  sed 's/^/  /' "$work/unlisted" >&2
  exit 1
fi
echo "check-package-lists: all $files files from outside the repository that the build and the checks need come from listed packages"
