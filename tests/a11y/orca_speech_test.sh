#!/usr/bin/env bash
# The real program heard through the real screen reader: Orca, on a private Xvfb with openbox,
# a private session and accessibility bus, and a private speech-dispatcher whose only output
# module "speaks" by appending each text, with its time, to a file. Checks that a Tab walk names
# every control (the pace list with its selected pace) and that each half-step of a timed run is
# spoken within $SPEECH_LIMIT s of its due time: the problem, then its answer.
# Usage: orca_speech_test.sh PROGRAM OUT_DIR
# A piece it needs that is not installed is a failure: scripts/packages.txt installs them all.
set -u
here=$(dirname "$0")
for tool in orca speech-dispatcher openbox xdotool Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is not installed (scripts/packages.txt lists it)"; exit 1; }
done
harness_script_args=("$@")
harness_options=(--wm --bus)
# shellcheck source=SCRIPTDIR/../support/harness.sh
. "$here/../support/harness.sh"
# Speech comes 0.05-0.65 s after its half-step (0.64 s at load 25): a limit well above.
SPEECH_LIMIT=4
program=${1:?program}
out=${2:?output directory}
rm -rf "$out"
mkdir -p "$out"
speech="$out/speech.txt"
: >"$speech"

[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
  { echo "FAIL: speech-dispatcher's generic module is not installed (its package has it)"; exit 1; }

fail() {
  echo "FAIL: $*"
  echo "--- speech heard:"; cat "$speech"
  echo "--- program output:"; cat "$out/program.log" 2>/dev/null
  exit 1
}

# Nothing of the user's own settings: every program here reads its configuration from $out.
export HOME="$out/home" XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data"
export XDG_CACHE_HOME="$out/cache" GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
unset SPEECHD_ADDRESS

# speech-dispatcher: one generic module that writes "SECONDS.NANOS TEXT" lines to the file.
speechd_conf="$out/speechd"
mkdir -p "$speechd_conf/modules" "$out/speechd-log"
cat >"$speechd_conf/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "default"
LogLevel 3
LogDir "$out/speechd-log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule "textfile"
DefaultLanguage "ja"
EOF
cat >"$speechd_conf/modules/textfile.conf" <<EOF
GenericExecuteSynth "printf '%s %s\\\\n' \\\$(date +%s.%N) \\'\$DATA\\' >>$speech"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "MALE1" "file"
AddVoice "en" "MALE1" "file"
DefaultVoice "file"
EOF
speech-dispatcher -s -t 0 -C "$speechd_conf" -P "$out/speechd.pid" >"$out/speechd.log" 2>&1 &
# Orca would start a speech-dispatcher of its own if it came first.
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
for _ in $(seq 600); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "speech-dispatcher did not start (see $out/speechd.log)"

# Orca with preferences of its own.
mkdir -p "$out/orca"
orca --replace -u "$out/orca" >"$out/orca.log" 2>&1 &

now() { date +%s.%N; }
later() { echo "$(now) + $1" | bc; }
lines() { wc -l <"$speech"; }
# heard FROM_LINE DEADLINE TEXT [--exact]: the number of the first line after FROM_LINE, spoken
# by DEADLINE, that names TEXT (speech_log.py); fails when none does.
heard() { /usr/bin/python3 "$here/speech_log.py" "$speech" "$@"; }

# Orca is up once it has said something.
heard 0 "$(later 60)" "Screen reader on" >/dev/null ||
  fail "Orca said nothing on start-up (see $out/orca.log)"

"$program" >"$out/program.log" 2>&1 &
mark=$(lines)
caption=$(program_map caption)
heard "$mark" "$(later 60)" "$caption frame" >/dev/null ||
  fail "the window was not spoken as a frame named with its caption"
heard "$mark" "$(later 30)" "$(program_map text RadioButton1)" >/dev/null ||
  fail "the first control did not take the focus"
window=$(harness_window "$caption") || fail "no window"

# The Tab walk from the first radio button: each control is named as it takes the focus.
expected=("たしざん２けた＋１けた" "やさしいひきざん" "ひきざん１けたをひく" "九九" "九九のはんたい"
  "タイマーで" "おわる" "ひとつずつ" "タイマーの はやさ" "ばらばらのならびでだす"
  "たしざん１けた＋１けた")
for name in "${expected[@]}"; do
  mark=$(lines)
  xdotool key --window "$window" Tab
  heard "$mark" "$(later 30)" "$name" >/dev/null || fail "Tab to \"$name\": not named"
  if [ "$name" = "タイマーの はやさ" ]; then
    heard "$mark" "$(later 30)" "１びょうおき" >/dev/null ||
      fail "the pace list took the focus without its selected pace"
  fi
done

# A timed run at one second: problem k is due at (2k − 2) s after the press, its answer at
# (2k − 1) s; each must be heard within SPEECH_LIMIT s of its time.
read -r timer_x timer_y < <(program_map point Button1)
mark=$(lines)
pressed=$(now)
xdotool mousemove --window "$window" "$timer_x" "$timer_y" click 1
steps=("0 ＋ 0 ＝" "0" "0 ＋ 1 ＝" "1" "0 ＋ 2 ＝")
for k in "${!steps[@]}"; do
  due=$(echo "$pressed + $k" | bc)
  line=$(heard "$mark" "$(echo "$due + $SPEECH_LIMIT" | bc)" "${steps[$k]}" --exact) ||
    fail "half-step $((k + 1)), \"${steps[$k]}\", not heard within $SPEECH_LIMIT s"
  spoken=$(sed -n "${line}p" "$speech" | cut -d' ' -f1)
  printf 'half-step %d "%s": heard %.2f s after its time\n' $((k + 1)) "${steps[$k]}" \
    "$(echo "$spoken - $due" | bc)"
  mark=$line
done
echo "heard every control of the Tab walk and ${#steps[@]} half-steps of a timed run"
