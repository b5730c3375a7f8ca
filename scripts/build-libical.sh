#!/usr/bin/env bash
# Makes libical available to both kinds of build tree: Debian's libical-dev for
# the native one, and for the MinGW i686 one a static build of Debian's own
# source package of the same version, cached in build/libical-mingw and, for
# fresh clones, in the machine's cache (~/.cache/quelmaris). Returns at once
# when that prefix was built by this recipe. Needs root only to install.
#   scripts/build-libical.sh
set -euo pipefail

QM_ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=$QM_ROOT/build
src_root=$build/libical-src
prefix=$build/libical-mingw
work=$build/libical-mingw-build
log=$build/libical-mingw.log
toolchain=$QM_ROOT/cmake/mingw-i686.cmake
jobs=${QM_JOBS:-2}

packages=(
  libical-dev pkgconf dpkg-dev cmake ninja-build perl
  gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
)

# --- Debian packages ---------------------------------------------------------
declare -A status=()
while read -r name state; do
  status[$name]=$state
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ "${status[$p]:-}" == ii ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}; run this as root (it uses apt-get)." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  mkdir -p "$build"
  export DEBIAN_FRONTEND=noninteractive
  { apt-get -o DPkg::Lock::Timeout=300 update -qq && apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$build/libical-apt.log" 2>&1 || { tail -n 20 "$build/libical-apt.log" >&2; exit 1; }
fi

# The cross build follows the native package's version and this recipe.
read -r src_name src_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' libical-dev)
key="$src_name $src_version $(cat "$0" "$toolchain" | sha256sum | cut -c1-16)"
stamp=$prefix/.quelmaris-libical
if [[ -f "$stamp" && "$(<"$stamp")" == "$key" ]]; then
  exit 0
fi

# One build at a time; a second caller then finds it done.
mkdir -p "$build"
exec 9>"$build/.libical.lock"
flock 9
if [[ -f "$stamp" && "$(<"$stamp")" == "$key" ]]; then
  exit 0
fi
# What this machine built before from the same source and recipe is copied:
# a fresh clone then needs neither the network nor the compiler for it.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quelmaris/libical-$(sha256sum <<<"$key" | cut -c1-16)
if [[ -f "$cache/libical-mingw/.quelmaris-libical" ]]; then
  rm -rf "$src_root" "$prefix"
  cp -a "$cache/libical-src" "$src_root"
  cp -a "$cache/libical-mingw" "$prefix"
  echo "libical for MinGW i686 in ${prefix#"$QM_ROOT"/}, from ${cache/#"$HOME"/\~}"
  exit 0
fi
: >"$log"
fail() {
  echo "libical: $1 failed; the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
start=$SECONDS

# --- Debian's source package -------------------------------------------------
upstream=${src_version#*:}
upstream=${upstream%-*}
tree=$src_root/$src_name-$upstream

# True when an enabled source list offers bookworm's sources.
has_bookworm_src() {
  grep -qsE '^[[:space:]]*deb-src[[:space:]].*[[:space:]]bookworm([[:space:]]|$)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk 'BEGIN { RS = ""; found = 0 }
      { r = tolower($0) }
      r ~ /(^|\n)types:[^\n]*deb-src/ && r ~ /(^|\n)suites:[^\n]*bookworm/ &&
      r !~ /(^|\n)enabled:[ \t]*no/ { found = 1 }
      END { exit !found }' "$f" && return 0
  done
  return 1
}

# Adds deb-src twins of the enabled bookworm deb entries (the same mirrors),
# or of Debian's own mirrors if there are none.
add_bookworm_src() {
  [[ $(id -u) -eq 0 ]] || { echo "adding a deb-src entry needs root"; return 1; }
  local list=/etc/apt/sources.list.d/quelmaris-deb-src.list
  local sources=/etc/apt/sources.list.d/quelmaris-deb-src.sources
  local f
  sed -nE 's/^[[:space:]]*deb([[:space:]].*[[:space:]]bookworm[^[:space:]]*[[:space:]].*)$/deb-src\1/p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sort -u >"$list.new" || true
  : >"$sources.new"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$sources" ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
      { r = tolower($0) }
      r ~ /(^|\n)types:[^\n]*deb([ \t]|\n|$)/ && r ~ /(^|\n)suites:[^\n]*bookworm/ &&
      r !~ /(^|\n)enabled:[ \t]*no/ {
        n = split($0, lines, "\n"); out = ""
        for (i = 1; i <= n; i++) {
          if (tolower(lines[i]) ~ /^types:/) lines[i] = "Types: deb-src"
          out = out lines[i] (i < n ? "\n" : "")
        }
        print out
      }' "$f" >>"$sources.new"
  done
  if [[ ! -s "$list.new" && ! -s "$sources.new" ]]; then
    cat >"$sources.new" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  for f in "$list" "$sources"; do
    if [[ -s "$f.new" ]]; then mv "$f.new" "$f"; else rm -f "$f.new"; fi
  done
}

# apt-get source verifies every file against the signed index and unpacks with
# dpkg-source. Where Debian's packaging tarball cannot be had, the upstream
# tarball it did fetch (checked against the .dsc here too) is unpacked alone:
# the build below uses libical's own CMake files, not debian/rules.
fetch_source() {
  local dsc=$src_root/${src_name}_${src_version#*:}.dsc
  if ! apt-cache showsrc "$src_name" 2>/dev/null | grep -qx "Version: $src_version"; then
    has_bookworm_src || add_bookworm_src
    apt-get -o DPkg::Lock::Timeout=300 update -qq || return 1
  fi
  rm -rf "$src_root"
  mkdir -p "$src_root"
  if (cd "$src_root" && apt-get source -q "$src_name=$src_version"); then
    [[ -d "$tree" ]] || return 1
    return 0
  fi
  echo "apt-get source did not complete; unpacking the upstream tarball alone"
  [[ -f "$dsc" ]] || return 1
  local orig sum
  orig=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
    on && $3 ~ /\.orig\.tar\./ { print $3; exit }' "$dsc")
  sum=$(awk -v f="$orig" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
    on && $3 == f { print $1; exit }' "$dsc")
  [[ -n "$orig" && -f "$src_root/$orig" ]] || return 1
  echo "$sum  $src_root/$orig" | sha256sum -c - || return 1
  mkdir -p "$tree"
  tar -xf "$src_root/$orig" -C "$tree" --strip-components=1
}

if [[ ! -f "$tree/.quelmaris-fetched" ]]; then
  fetch_source >>"$log" 2>&1 || fail "fetching Debian's source of $src_name $src_version"
  touch "$tree/.quelmaris-fetched"
fi

# --- Cross build -------------------------------------------------------------
# Static, C only, none of glib/ICU/Berkeley DB/introspection/Vala/docs/tests.
# __MINGW_USE_VC2005_COMPAT gives i686 a 64-bit time_t; everything linked with
# these libraries must be compiled with it too (libical.cmake says so).
# The install prefix compiled into the library is a path that exists nowhere:
# on Windows libical looks for its zone files under the directories above the
# EXE, and under Wine a real build path would be found through drive Z:, hiding
# a program that forgot to ship them and to call set_zone_directory().
rm -rf "$work" "$prefix"
cmake -S "$tree" -B "$work" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS=-D__MINGW_USE_VC2005_COMPAT \
  -DCMAKE_CXX_FLAGS=-D__MINGW_USE_VC2005_COMPAT \
  -DCMAKE_INSTALL_PREFIX=/quelmaris-libical \
  -DSTATIC_ONLY=ON -DSHARED_ONLY=OFF \
  -DWITH_CXX_BINDINGS=OFF \
  -DICAL_GLIB=OFF -DICAL_GLIB_VAPI=OFF -DGOBJECT_INTROSPECTION=OFF \
  -DICAL_BUILD_DOCS=OFF -DENABLE_GTK_DOC=OFF -DLIBICAL_BUILD_TESTING=OFF \
  -DUSE_BUILTIN_TZDATA=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_BerkeleyDB=ON \
  >>"$log" 2>&1 || fail "configuring libical for MinGW"
grep -q '^SIZEOF_TIME_T:INTERNAL=8$' "$work/CMakeCache.txt" ||
  { echo "time_t is not 64 bits wide in the cross build" >>"$log"; fail "the time_t check"; }
cmake --build "$work" -j"$jobs" --target ical icalss icalvcal >>"$log" 2>&1 ||
  fail "building libical for MinGW"
DESTDIR="$work/stage" cmake --install "$work" >>"$log" 2>&1 || fail "installing libical"

# Only what the project links and ships: headers, static libraries, zone files.
# libical installs only some zone folders, yet zones.tab names all of them
# (US/Eastern, Etc/GMT+5, GB, ...): such a zone would resolve without its data.
mv "$work/stage/quelmaris-libical" "$prefix"
rm -rf "$prefix/lib/cmake" "$prefix/lib/pkgconfig" "$prefix/share/libical/zoneinfo"
mkdir -p "$prefix/share/libical"
cp -r "$tree/zoneinfo" "$prefix/share/libical/zoneinfo"
rm -f "$prefix/share/libical/zoneinfo/CMakeLists.txt" "$prefix/share/libical/zoneinfo/zones.h"
for f in include/libical/ical.h lib/libical.a lib/libicalss.a lib/libicalvcal.a \
  share/libical/zoneinfo/zones.tab; do
  [[ -f "$prefix/$f" ]] || { echo "missing $prefix/$f" >>"$log"; fail "checking the prefix"; }
done
while read -r zone; do
  [[ -f "$prefix/share/libical/zoneinfo/$zone.ics" ]] ||
    { echo "zones.tab names $zone, which has no file" >>"$log"; fail "checking the zone files"; }
done < <(awk '!/^#/ { print $NF }' "$prefix/share/libical/zoneinfo/zones.tab")
rm -rf "$work"
echo "$key" >"$stamp"
# Into the cache whole or not at all; another clone may have put it there first.
mkdir -p "$(dirname "$cache")"
made=$(mktemp -d "$cache.XXXXXX")
cp -a "$src_root" "$made/libical-src"
cp -a "$prefix" "$made/libical-mingw"
mv -T "$made" "$cache" 2>/dev/null || rm -rf "$made"
echo "libical $upstream for MinGW i686 (static, 64-bit time_t) in ${prefix#"$QM_ROOT"/} ($((SECONDS - start)) s)"
