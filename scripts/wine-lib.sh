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
qm_make_prefix() {
  qm_wine_env "$1"
  local stamp="$WINEPREFIX/.quelmaris-prefix-v2-$2"
  [[ -f "$stamp" ]] && return 0
  rm -rf "$WINEPREFIX"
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
  touch "$stamp"
}

# qm_set_windows_version EXE VERSION: the Windows version Wine reports to one
# program (win98 for the Windows 95 family, winxp or win7 for NT).
qm_set_windows_version() {
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d "$2" /f >/dev/null 2>&1 </dev/null
}

# qm_start_xvfb: an X server of our own on a free display; sets DISPLAY and
# QM_XVFB_PID. qm_stop_session stops it again.
qm_start_xvfb() {
  local n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  QM_XVFB_PID=$!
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
# here, detached from our output. qm_stop_session ends them.
qm_start_wineserver() {
  wineserver -p >/dev/null 2>&1 </dev/null
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  if [[ -f "$WINEPREFIX/.quelmaris-prefix-v2-virtual" ]]; then
    wine explorer /desktop=Default,1024x768 >/dev/null 2>&1 </dev/null &
    disown
  fi
}

# qm_start_pulse: a PulseAudio server of the test run's own with one null sink
# (qm_null; what is played into it can be recorded from qm_null.monitor) and
# its socket in the build folder. Sets PULSE_SERVER, which Wine's winepulse
# driver and parec follow, and QM_PULSE_PID; qm_stop_session stops it.
qm_start_pulse() {
  local dir="$QM_ROOT/build/pulse"
  rm -rf "$dir"
  mkdir -p "$dir"
  HOME="$dir" PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" \
    pulseaudio -n --daemonize=no --use-pid-file=no --system=no --exit-idle-time=-1 \
    --load="module-null-sink sink_name=qm_null rate=44100" \
    --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    >"$dir/pulseaudio.log" 2>&1 </dev/null &
  QM_PULSE_PID=$!
  export PULSE_SERVER="unix:$dir/native"
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "PulseAudio did not start; see $dir/pulseaudio.log" >&2
  return 1
}

qm_stop_session() {
  if [[ -n "${WINEPREFIX:-}" ]]; then
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w >/dev/null 2>&1 </dev/null || true
  fi
  if [[ -n "${QM_PULSE_PID:-}" ]]; then
    kill "$QM_PULSE_PID" 2>/dev/null || true
    wait "$QM_PULSE_PID" 2>/dev/null || true
    QM_PULSE_PID=
    unset PULSE_SERVER
  fi
  if [[ -n "${QM_XVFB_PID:-}" ]]; then
    kill "$QM_XVFB_PID" 2>/dev/null || true
    wait "$QM_XVFB_PID" 2>/dev/null || true
    QM_XVFB_PID=
  fi
}
