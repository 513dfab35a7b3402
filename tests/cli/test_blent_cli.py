#!/usr/bin/env python3
"""Runs blent-cli (path in argv[1]) on files made here and checks its contract."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

CLI = None

MAGIC = 0x3D9843B4
VERSION = 0x00010000
APP = "Trimbelo Configuration Builder"


def run(*args, stdin=None):
    return subprocess.run([CLI, *args], input=stdin, capture_output=True, timeout=30)


def all_notes_off():
    return b"".join(bytes([0xB0 | n, 0x7B, 0x00]) for n in range(16))


def configuration(version=VERSION, title=b"Default Configuration.",
                  map_data=None, sequence_blocks=None, slots=None):
    """The bytes of a configuration file, laid out field by field."""
    out = struct.pack("<II", MAGIC, version) + bytes(40)
    lines = [title, b"Default Configuration."] + [b"No configuration set."] * 16
    out += b"".join(line + b"\n" for line in lines)
    out += bytes([0x01, 14]) + bytes(14)
    data = all_notes_off() if map_data is None else map_data
    out += bytes([0xF0, len(data) + 1, len(data)]) + data
    blocks = sequence_blocks or {}
    for n in range(16):
        in_use, notes = blocks.get(n, (0, [60, 62, 64]))
        body = bytes([0, 0, len(notes)] + notes)
        out += struct.pack("<I", in_use) + bytes([0x40 + n, len(body)]) + body
    records = slots or {}
    for s in range(16):
        out += records.get(s, bytes([0, 0]))
    return out + bytes([0xFF, 0x00])


class CliTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def write(self, name, data):
        p = self.path(name)
        with open(p, "wb") as f:
            f.write(data)
        return p

    def read(self, p):
        with open(p, "rb") as f:
            return f.read()

    def test_new_writes_the_default_file_and_respects_force(self):
        p = self.path("new.vrz")
        r = run("new", p)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, b"", b""))
        self.assertEqual(len(self.read(p)), 739)
        self.assertEqual(self.read(p), configuration())

        self.write("new.vrz", b"keep me")
        r = run("new", p)
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"--force", r.stderr)
        self.assertEqual(self.read(p), b"keep me")

        for args in (["--force", "new", p], ["new", p, "--force"]):
            self.write("new.vrz", b"replace me")
            self.assertEqual(run(*args).returncode, 0, args)
            self.assertEqual(self.read(p), configuration())

        missing_folder = self.path("no/such/folder/x.vrz")
        r = run("new", missing_folder)
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stderr.startswith(b"Unable to save the configuration file.\n"))

    def test_check_reports_the_readers_messages(self):
        good = configuration()
        cases = [
            ("wrong magic", b"\0\0\0\0" + good[4:], 1,
             "This file is NOT a Trimbelo Configuration Builder file."),
            ("later version", configuration(version=0x00010001), 1,
             "This file is for a later version of Trimbelo Configuration Builder."),
            ("cut in the lines", good[:60], 1, "This file is too short!"),
            ("cut in the blocks", good[:-5], 1, "This file is too short!"),
            ("one byte appended", good + b"\0", 1, "This file is too long!"),
            ("older version", configuration(version=0x00000001), 0, None),
            ("unsupported map data", configuration(map_data=all_notes_off() + b"\x90\x3c\x64"),
             0, "Unsupported data found in configuration block.\nThis data has been ignored "
                "and will not be included in the configuration."),
        ]
        for name, data, status, message in cases:
            with self.subTest(name):
                r = run("check", self.write("f.vrz", data))
                self.assertEqual(r.returncode, status)
                self.assertEqual(r.stdout, b"OK\n" if status == 0 else b"")
                expected = b"" if message is None else message.encode() + b"\n"
                self.assertEqual(r.stderr, expected)

        r = run("check", self.path("missing.vrz"))
        self.assertEqual((r.returncode, r.stderr), (1, b"Unable to find this file.\n"))
        r = run("check", "-", stdin=good)
        self.assertEqual((r.returncode, r.stdout), (0, b"OK\n"))
        r = run("check", "-", stdin=good + b"\0")
        self.assertEqual((r.returncode, r.stderr), (1, b"This file is too long!\n"))

    def test_show_json_holds_the_contract_keys(self):
        map_data = (all_notes_off() + bytes.fromhex("F07E7F0901F7")
                    + bytes.fromhex("C005B0075A0A145B285D00"))
        digital_output = bytes.fromhex("A0040000003C")
        data = configuration(title=b"Caf\xe9 \x80", map_data=map_data,
                             sequence_blocks={2: (1, [60, 130, 64])},
                             slots={0: digital_output})
        r = run("show", self.write("rich.vrz", data), "--json")
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        doc = json.loads(r.stdout.decode("utf-8"))

        contract = {"title", "description", "sockets", "programMap", "additionalData",
                    "programMapBlock", "userSequenceBlocks", "cardUsage"}
        self.assertTrue(contract - {"cardUsage"} <= set(doc) <= contract, sorted(doc))
        self.assertEqual(doc["title"], "Caf\u00e9 \u20ac")
        self.assertEqual(doc["description"], "Default Configuration.")

        self.assertEqual([s["socket"] for s in doc["sockets"]], list(range(1, 17)))
        self.assertEqual(doc["sockets"][0], {
            "socket": 1, "name": "Switched socket 1", "kind": 16, "kindName": "Digital Output",
            "description": "No configuration set.", "record": "a0040000003c"})
        self.assertEqual(doc["sockets"][8]["name"], "Proportional socket 1")
        self.assertEqual(doc["sockets"][15]["name"], "Proportional socket 8")
        self.assertEqual(doc["sockets"][15]["record"], "")
        self.assertEqual(doc["sockets"][15]["kindName"], "None")

        rows = doc["programMap"]
        self.assertEqual([row["channel"] for row in rows], list(range(1, 17)))
        self.assertEqual(rows[0], {"channel": 1, "used": True, "program": 5, "volume": 90,
                                   "pan": 20, "reverb": 40, "chorus": 0})
        self.assertEqual(rows[1], {"channel": 2, "used": False, "program": 0, "volume": 100,
                                   "pan": 64, "reverb": 0, "chorus": 0})
        self.assertEqual(doc["additionalData"], "f07e7f0901f7")
        self.assertEqual(doc["programMapBlock"],
                         bytes([0xF0, len(map_data) + 1, len(map_data)]).hex() + map_data.hex())

        blocks = doc["userSequenceBlocks"]
        self.assertEqual([b["block"] for b in blocks], list(range(16)))
        self.assertEqual(blocks[2], {"block": 2, "inUse": True, "notes": [60, 130, 64]})
        self.assertEqual(blocks[0], {"block": 0, "inUse": False, "notes": [60, 62, 64]})

        plain = run("show", self.path("rich.vrz"))
        self.assertEqual(plain.returncode, 0)
        text = plain.stdout.decode("utf-8")
        for expected in ("Title: Caf\u00e9 \u20ac", "Switched socket 1: Digital Output",
                         "Record: A0 04 00 00 00 3C", "Proportional socket 8: None",
                         "Channel 1: program 5, volume 90, pan 20, reverb 40, chorus 0",
                         "Additional data: F0 7E 7F 09 01 F7",
                         "Block 2: 60 (C3), placeholder, 64 (E3)"):
            self.assertIn(expected, text)
        self.assertNotIn("Channel 2:", text)

        r = run("show", self.path("missing.vrz"), "--json")
        self.assertEqual((r.returncode, r.stdout), (1, b""))

    def test_bad_arguments_exit_2_with_usage(self):
        p = self.path("x.vrz")
        for args in ([], ["frobnicate"], ["show"], ["check", p, p], ["new", ""],
                     ["--bogus", "check", p], ["check", p, "--json"], ["--in"],
                     ["--midi-api", "oss", "check", p], ["--yes=1", "check", p]):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, 2)
                self.assertIn(b"Usage: blent-cli", r.stderr)
                self.assertEqual(r.stdout, b"")
        self.assertFalse(os.path.exists(p))

    def test_help_for_the_tool_and_each_command(self):
        r = run("--help")
        self.assertEqual(r.returncode, 0)
        for word in (b"--virtual-box", b"--midi-api", b"--yes", b"--force", b"new FILE",
                     b"check FILE", b"show FILE [--json]"):
            self.assertIn(word, r.stdout)
        for command in ("new", "check", "show"):
            with self.subTest(command):
                r = run(command, "--help")
                self.assertEqual(r.returncode, 0)
                self.assertTrue(r.stdout.startswith(
                    b"Usage: blent-cli [GLOBAL OPTIONS] " + command.encode()))

    def test_global_options_are_accepted(self):
        p = self.write("g.vrz", configuration())
        r = run("--in", "0", "--out=Trimbelo", "--virtual-box", self.path("card.bin"),
                "--midi-api", "jack", "--yes", "check", p)
        self.assertEqual((r.returncode, r.stdout), (0, b"OK\n"))
        r = run("check", "--", p)
        self.assertEqual((r.returncode, r.stdout), (0, b"OK\n"))


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=1)
