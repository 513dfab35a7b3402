#!/usr/bin/env python3
"""blent-cli perform (path in argv[1]): scripted performances to MIDI and WAV files,
read back with mido, the MIDI file library of Debian's python3-mido."""

import os
import subprocess
import sys
import tempfile
import unittest
import wave

import mido

from test_blent_cli import ENV, all_notes_off, configuration

CLI = None
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

# Switched socket 1: a chord C-E on channel 1, no time-out. Proportional socket 1
# (socket 9): a chromatic scale from note 60 in 8 steps, velocity from its own level.
def record(code, *body):
    return bytes([code, len(body)] + list(body))


CHORD = record(0x20, 0x80, 64, 127, 64, 127, 6, 0x90, 60, 100, 0x90, 64, 100,
               6, 0x80, 60, 0, 0x80, 64, 0)
SCALE = record(0x50, 0x80, 0xC0, 5, 254, 8, 60, 0, 0, 5, 0x91, 0xFF, 0x01, 0xFF, 0x10,
               4, 0x81, 0xFF, 0x00, 0x00)


def run(*args):
    return subprocess.run([CLI, *args], capture_output=True, timeout=120, env=ENV)


class PerformTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.config = self.write("c.vrz", configuration(slots={0: CHORD, 8: SCALE}))

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        return self.path(name)

    def test_midi_file_holds_the_scripted_events_at_their_ticks(self):
        script = self.write("s.txt", "# chord, then the scale over it\n"
                                     "0 1 127\n250 9 64\n500 9 100\n1000 1 0\n1500 9 0\n")
        out = self.path("o.mid")
        r = run("perform", self.config, script, "--midi", out)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"")

        self.maxDiff = None
        midi = mido.MidiFile(out)
        self.assertEqual(midi.type, 0)
        self.assertEqual(midi.ticks_per_beat, 480)
        self.assertEqual(len(midi.tracks), 1)
        tick = 0
        events = []
        for m in midi.tracks[0]:
            tick += m.time
            events.append((tick, m.bytes() if not m.is_meta else m.type))
        setup = [(0, list(all_notes_off()[i:i + 3])) for i in range(0, 48, 3)]
        # 250 ms is tick 240, 500 ms 480, 1 s 960, 1.5 s 1440.
        self.assertEqual(events, [(0, "set_tempo")] + setup + [
            (0, [0x90, 60, 100]), (0, [0x90, 64, 100]),
            (240, [0x81, 0, 0]), (240, [0x91, 63, 64]),
            (480, [0x81, 63, 0]), (480, [0x91, 66, 100]),
            (960, [0x80, 60, 0]), (960, [0x80, 64, 0]),
            (1440, [0x81, 66, 0]),
            (1440, "end_of_track"),
        ])
        self.assertEqual(midi.tracks[0][0].tempo, 500000)

    def test_wav_render_of_one_note_sounds_and_lasts_to_the_tail(self):
        script = self.write("one.txt", "0 1 127\n500 1 0\n")
        out, wav = self.path("o.mid"), self.path("o.wav")
        r = run("perform", self.config, script, "--midi", out, "--wav", wav,
                "--soundfont", SOUNDFONT)
        self.assertEqual(r.returncode, 0, r.stderr)
        with wave.open(wav, "rb") as w:
            self.assertEqual(w.getframerate(), 44100)
            self.assertEqual(w.getnchannels(), 2)
            self.assertEqual(w.getsampwidth(), 2)
            # The last message at 0.5 s, then one second of tail, in whole blocks.
            frames = w.getnframes()
            self.assertGreaterEqual(frames, int(1.5 * 44100))
            self.assertLess(frames, int(1.5 * 44100) + 64)
            data = w.readframes(frames)
        samples = memoryview(data).cast("h")
        self.assertGreater(max(abs(s) for s in samples[:int(0.5 * 44100) * 2]), 1000)

    def test_errors(self):
        good = self.write("s.txt", "0 1 127\n")
        bad = self.write("bad.txt", "0 1 127\n10 17 0\n")
        out = self.path("o.mid")
        r = run("perform", self.config, bad, "--midi", out)
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"bad.txt: line 2: expected TIME_MS SOCKET LEVEL", r.stderr)
        self.assertFalse(os.path.exists(out))

        r = run("perform", self.config, good)
        self.assertEqual(r.returncode, 2)
        self.assertIn(b"--midi", r.stderr)

        self.write("o.mid", b"keep")
        r = run("perform", self.config, good, "--midi", out)
        self.assertEqual(r.returncode, 1)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"keep")
        r = run("--force", "perform", self.config, good, "--midi", out)
        self.assertEqual(r.returncode, 0, r.stderr)

        r = run("perform", self.config, good, "--midi", self.path("p.mid"),
                "--wav", self.path("p.wav"), "--soundfont", self.path("missing.sf2"))
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"Unable to render the performance", r.stderr)
        self.assertFalse(os.path.exists(self.path("p.wav")))
        self.assertFalse(os.path.exists(self.path("p.mid")))

    def test_refusals_leave_no_file(self):
        chord = self.config
        self.write("bad.sf2", b"RIFF\x04\x00\x00\x00sfbk")
        scripts = {
            "empty": "",
            "comments": "# nothing to play\n\n   \n",
            "past a day": "0 1 127\n86400001 1 0\n",
            "past 32 bits": "2147483647 1 127\n",
            "past 64 bits": "99999999999999999999999 1 127\n",
            # 6 h 45 min 48 s and the tail: more than a WAV file's 4 GiB
            "past the WAV limit": "0 1 127\n24348000 1 0\n",
            "good": "0 1 127\n500 1 0\n",
        }
        for name, text in scripts.items():
            self.write(name + ".txt", text)
        cases = [
            ("empty", [], 1, b"empty.txt: the script has no line TIME_MS SOCKET LEVEL, so the "
                             b"performance would play nothing"),
            ("comments", [], 1, b"comments.txt: the script has no line"),
            ("past a day", [], 1,
             b"past a day.txt: line 2: the time is past 24 hours (at most 86400000 ms)"),
            ("past 32 bits", [], 1, b"past 32 bits.txt: line 1: the time is past 24 hours"),
            ("past 64 bits", [], 1, b"past 64 bits.txt: line 1: the time is past 24 hours"),
            ("past the WAV limit", ["--wav", "o.wav"], 1,
             b"Unable to render the performance: the performance lasts 6:45:49 with its tail, "
             b"and a WAV file holds at most 6:45:47 of 16-bit stereo sound at 44.1 kHz."),
            ("good", ["--wav", "o.mid"], 2, b"--midi and --wav name the same file: "),
            ("good", ["--wav", "./sub/../o.mid"], 2, b"--midi and --wav name the same file: "),
            ("good", ["--wav", "o.wav", "--soundfont", "missing.sf2"], 1,
             b"Unable to render the performance"),
            ("good", ["--wav", "o.wav", "--soundfont", "bad.sf2"], 1,
             b"Unable to render the performance"),
        ]
        os.mkdir(self.path("sub"))
        before = sorted(os.listdir(self.tmp.name))
        for script, extra, code, message in cases:
            with self.subTest(script=script, extra=extra):
                r = subprocess.run([CLI, "perform", chord, script + ".txt", "--midi", "o.mid",
                                    *extra], capture_output=True, timeout=120, env=ENV,
                                   cwd=self.tmp.name)
                self.assertEqual(r.returncode, code, r.stderr)
                self.assertIn(message, r.stderr)
                left = sorted(os.listdir(self.tmp.name))
                for name in set(left) - set(before):  # so that each case stands alone
                    os.remove(self.path(name))
                self.assertEqual(left, before)

    def test_help_states_the_limits(self):
        r = run("perform", "--help")
        self.assertEqual(r.returncode, 0)
        text = r.stdout.decode()
        for limit in ("24 hours (86400000 ms)", "at most 6:45:47", "two files"):
            self.assertIn(limit, " ".join(text.split()))


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
