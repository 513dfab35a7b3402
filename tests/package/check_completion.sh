#!/usr/bin/env bash
# Scripted completion of blent-cli in bash, as the shell calls it at a <TAB>:
#   check_completion.sh COMPLETION-FILE BLENT-CLI
set -euo pipefail
completion=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=/dev/null
source "$completion"

# What the completion offers for LINE (the cursor at its end), one word a line.
complete_line() {
    local program=$1
    COMP_LINE=$2
    COMP_POINT=${#COMP_LINE}
    # The shell's own split: at blanks, and after ':' and '=' (COMP_WORDBREAKS).
    local IFS=$' \t\n'
    read -ra COMP_WORDS <<<"${COMP_LINE//[:=]/ & }"
    [[ $COMP_LINE == *[[:space:]] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _blent_cli "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

mkdir "$work/files"
touch "$work/files/drums.VRZ" "$work/files/drums.json" "$work/files/other.VRZ"
failures=0
# Lines "LINE|WORDS" on standard input: completing LINE with PROGRAM offers WORDS.
check_cases() {
    local program=$1 line expected got
    while IFS='|' read -r line expected; do
        got=$(complete_line "$program" "$line" | paste -sd ' ')
        if [ "$got" != "$expected" ]; then
            echo "check_completion: '$line<TAB>' gives '$got', not '$expected'" >&2
            failures=$((failures + 1))
        fi
    done
}
check_cases "$cli" <<EOF_CASES
blent-cli wr|write-card
blent-cli --yes to|toggle-copy-protect toggle-write-protect
blent-cli --midi-api |alsa jack
blent-cli --midi-api=j|jack
blent-cli format |16 4 64
blent-cli show --j|--json
blent-cli --v|--version --virtual-box
blent-cli show $work/files/dr|$work/files/drums.VRZ $work/files/drums.json
blent-cli diff $work/files/other.VRZ $work/files/o|$work/files/other.VRZ
blent-cli perform --midi $work/files/ot|$work/files/other.VRZ
blent-cli status |
EOF_CASES

# Port names come from 'blent-cli ports' of the program being completed; this one lists
# pinned ports at once (the real one asks the MIDI system, which may take seconds). On
# JACK a name has a ':', after which the shell replaces the word.
cat >"$work/ports-cli" <<'EOF_PORTS'
#!/bin/sh
[ "$*" = "ports" ] && printf 'Inputs:\n0\tKeyboard In\n1\tVirtual Trimbelo\nOutputs:\n0\tSynth Out\n1\tVirtual Trimbelo\n'
[ "$*" = "--midi-api jack ports" ] && printf 'Inputs:\n0\tsystem:midi_capture_1\nOutputs:\n0\tsystem:midi_playback_1\n'
exit 0
EOF_PORTS
chmod +x "$work/ports-cli"
check_cases "$work/ports-cli" <<EOF_CASES
blent-cli --out |Synth\\ Out Virtual\\ Trimbelo
blent-cli --in Virt|Virtual\\ Trimbelo
blent-cli --in=K|Keyboard\\ In
blent-cli --midi-api jack --in sys|system:midi_capture_1
blent-cli --midi-api=jack --out system:|midi_playback_1
blent-cli --in Keyboard\\ In --out Virtual\\ |Virtual\\ Trimbelo
EOF_CASES

# A MIDI system that does not answer: the port names are given up on, and the shell
# gets its prompt back, long before the program would finish.
printf '#!/bin/sh\nsleep 60\n' >"$work/slow-cli"
chmod +x "$work/slow-cli"
start=$(date +%s)
got=$(complete_line "$work/slow-cli" "blent-cli --in ")
if [ -n "$got" ] || [ $(($(date +%s) - start)) -ge 10 ]; then
    echo "check_completion: a hanging 'blent-cli ports' holds the completion" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "completion: OK"
