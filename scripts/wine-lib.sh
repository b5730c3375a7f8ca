# Shared shell functions: the project's own Wine prefixes and an Xvfb server.
# Sourced by the build, run and test scripts; defines functions only.

QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# qm_wine_env NAME: point Wine at the project's prefix build/wine/NAME.
# Mono and Gecko are never installed; the menu builder never writes to the host.
qm_wine_env() {
  export WINEPREFIX="$QM_ROOT/build/wine/$1"
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# qm_make_prefix NAME DESKTOP: create the prefix once. DESKTOP is "virtual" for a
# Wine virtual desktop (every Wine process of the run sees the same windows, and
# Wine draws the frames itself) or "host" for windows on the user's display.
# wineboot takes many seconds, so the machine keeps one made prefix of each
# kind and Wine version in its cache, and a fresh clone copies that.
qm_make_prefix() {
  qm_wine_env "$1"
  local stamp=".quelmaris-prefix-v2-$2"
  [[ -f "$WINEPREFIX/$stamp" ]] && return 0
  local cache="${XDG_CACHE_HOME:-$HOME/.cache}/quelmaris"
  local made
  made="$cache/wine-$2-$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' _)"
  mkdir -p "$cache"
  (
    # One maker at a time; a second caller then finds it made.
    flock 9
    [[ -f "$made/$stamp" ]] && exit 0
    rm -rf "$made"
    qm_boot_prefix "$made" "$2"
    touch "$made/$stamp"
  ) 9>"$cache/.prefix.lock"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  cp -a "$made" "$WINEPREFIX"
}

# qm_boot_prefix DIR DESKTOP: a new prefix in DIR, set up for the project.
qm_boot_prefix() {
  local WINEPREFIX=$1
  export WINEPREFIX
  mkdir -p "$WINEPREFIX"
  echo "Creating Wine prefix $WINEPREFIX ..."
  wineboot -i >/dev/null 2>&1 </dev/null
  # Wine's own fonts (Marlett draws the caption buttons) where the prefix finds them.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  local reg="$WINEPREFIX/quelmaris-setup.reg"
  {
    echo 'REGEDIT4'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
    echo '"Times New Roman"="Liberation Serif"'
    echo '"Arial"="Liberation Sans"'
    echo '"Courier New"="Liberation Mono"'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\DllOverrides]'
    echo '"winemenubuilder.exe"=""'
    if [[ "$2" == virtual ]]; then
      echo
      echo '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
      echo '"Desktop"="Default"'
      echo
      echo '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
      echo '"Default"="1024x768"'
    fi
  } > "$reg"
  wine regedit /S "$reg" >/dev/null 2>&1 </dev/null
  wineserver -w
}

# qm_set_windows_version EXE VERSION: the Windows version Wine reports to one
# program (win98 for the Windows 95 family, winxp or win7 for NT).
qm_set_windows_version() {
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d "$2" /f >/dev/null 2>&1 </dev/null
}

# A session is an X server, a PulseAudio server and a wineserver with its
# desktop; the functions below start one part each and note it, and
# qm_stop_session stops every part started so far, so a run may hold several
# sessions (scripts/test.sh runs one per lane).
QM_SESSION_PIDS=()
QM_SESSION_PREFIXES=()
QM_SESSION_COPIES=()

# qm_start_xvfb: an X server of our own on a free display; sets DISPLAY.
qm_start_xvfb() {
  local n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  QM_SESSION_PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# Wine's own processes (wineserver, services, the desktop) outlive the program
# that started them and would hold the caller's output pipe open: start them
# here, detached from our output.
qm_start_wineserver() {
  QM_SESSION_PREFIXES+=("$WINEPREFIX")
  wineserver -p >/dev/null 2>&1 </dev/null
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  if [[ -f "$WINEPREFIX/.quelmaris-prefix-v2-virtual" ]]; then
    wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 </dev/null &
    disown
  fi
}

# qm_start_pulse [NAME]: a PulseAudio server of the test run's own with one
# null sink (qm_null; what is played into it can be recorded from
# qm_null.monitor) and its socket in build/NAME (build/pulse by default).
# Sets PULSE_SERVER, which Wine's winepulse driver and parec follow.
qm_start_pulse() {
  local dir="$QM_ROOT/build/${1:-pulse}"
  rm -rf "$dir"
  mkdir -p "$dir"
  HOME="$dir" PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" \
    pulseaudio -n --daemonize=no --use-pid-file=no --system=no --exit-idle-time=-1 \
    --load="module-null-sink sink_name=qm_null rate=44100" \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    >"$dir/pulseaudio.log" 2>&1 </dev/null &
  QM_SESSION_PIDS+=($!)
  export PULSE_SERVER="unix:$dir/native"
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "PulseAudio did not start; see $dir/pulseaudio.log" >&2
  return 1
}

qm_stop_session() {
  local prefix pid
  for prefix in "${QM_SESSION_PREFIXES[@]}"; do
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 </dev/null || true
    WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 </dev/null || true
  done
  for pid in "${QM_SESSION_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # A lane's prefix is a copy of some 600 MB; a run that left them would
  # fill the disk after a few dozen clones.
  rm -rf "${QM_SESSION_COPIES[@]}"
  QM_SESSION_PREFIXES=()
  QM_SESSION_PIDS=()
  QM_SESSION_COPIES=()
  unset PULSE_SERVER
}

# qm_start_lane N: lane N of a test run, a whole session of its own. Its
# prefix is a fresh copy of the stamped test prefix, so nothing a test leaves
# there (the settings file, the start-up folder) reaches the other lanes, and
# qm_stop_session removes it; its environment is kept in build/lanes/N.env
# for qm_lane_env.
qm_start_lane() {
  local lane=$1
  qm_wine_env test
  local prefix="$WINEPREFIX-lane$lane"
  rm -rf "$prefix"
  QM_SESSION_COPIES+=("$prefix")
  cp -a "$WINEPREFIX" "$prefix"
  export WINEPREFIX=$prefix
  qm_start_xvfb
  qm_start_pulse "pulse-lane$lane"
  qm_start_wineserver
  mkdir -p "$QM_ROOT/build/lanes"
  printf 'export QM_LANE=%q WINEPREFIX=%q DISPLAY=%q PULSE_SERVER=%q\n' "$lane" "$WINEPREFIX" \
    "$DISPLAY" "$PULSE_SERVER" >"$QM_ROOT/build/lanes/$lane.env"
}

# qm_lane_env: inside a test that CTest gave a lane (its resource group
# "lanes", see scripts/test.sh), that lane's session; elsewhere nothing changes.
qm_lane_env() {
  if [[ "${CTEST_RESOURCE_GROUP_0_LANES:-}" =~ ^id:([^,]+), ]]; then
    source "$QM_ROOT/build/lanes/${BASH_REMATCH[1]}.env"
  fi
}
