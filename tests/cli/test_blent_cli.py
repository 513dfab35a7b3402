#!/usr/bin/env python3
"""Runs blent-cli (path in argv[1]) on files made here and checks its contract."""

import json
import os
import pty
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

CLI = None

MAGIC = 0x3D9843B4
VERSION = 0x00010000
HELP_LINE = "\nFor further information, see the Help file."
ENV = dict(os.environ)
# The device tests count on a machine with no MIDI device but the virtual box: keep the
# JACK server that other tests fill with their ports out of sight.
ENV["JACK_DEFAULT_SERVER"] = "trimbelo-cli-test-no-server"
# PipeWire's JACK ignores that name and reaches the desktop's graph: no such PipeWire.
ENV["PIPEWIRE_REMOTE"] = "trimbelo-cli-test-no-server"
ENV.pop("TRIMBELO_JACK_SERVER", None)


def run(*args, stdin=b"", timeout=60):
    return subprocess.run([CLI, *args], input=stdin, capture_output=True, timeout=timeout,
                          env=ENV)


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


RICH_MAP = (all_notes_off() + bytes.fromhex("F07E7F0901F7")
            + bytes.fromhex("C005B0075A0A145B285D00"))


def rich_configuration():
    """A title with Windows-1252 characters, a digital output record on switched socket
    1, program map channel 1 with additional data, user sequence block 2 in use."""
    return configuration(title=b"Caf\xe9 \x80", map_data=RICH_MAP,
                         sequence_blocks={2: (1, [60, 130, 64])},
                         slots={0: bytes.fromhex("A0040000003C")})


class CliCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        # Nothing stored, nothing of the user's touched.
        ENV["XDG_CONFIG_HOME"] = self.path("config")
        ENV["XDG_DATA_HOME"] = self.path("data")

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


class FileCommandTest(CliCase):
    """new, check, show, describe, and the parsing every command shares."""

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

    def special_files(self):
        """A folder, a FIFO with no writer and a device, each as a reader or a save meets
        them; the device is a node of our own when we may make one."""
        folder = self.path("folder")
        os.mkdir(folder)
        fifo = self.path("fifo.vrz")
        os.mkfifo(fifo)
        device = self.path("device.vrz")
        try:
            os.mknod(device, 0o600 | stat.S_IFCHR, os.makedev(1, 3))
        except PermissionError:
            os.symlink("/dev/null", device)
        return {"folder": folder, "FIFO": fifo, "device": device}

    def test_what_is_not_a_regular_file_is_refused_at_once(self):
        for name, p in self.special_files().items():
            for command in ("check", "show", "describe"):
                with self.subTest(name=name, command=command):
                    r = run(command, p, timeout=20)
                    self.assertEqual((r.returncode, r.stdout), (1, b""))
                    self.assertEqual(r.stderr, p.encode() + b" is not a regular file.\n")
            if name != "folder":
                with self.subTest(name=name, command="new"):
                    kind = stat.S_IFMT(os.lstat(p).st_mode)
                    r = run("--force", "new", p, timeout=20)
                    self.assertEqual(r.returncode, 1)
                    self.assertEqual(r.stderr, b"Unable to save the configuration file.\n" +
                                     p.encode() + b" is not a regular file.\n")
                    self.assertEqual(stat.S_IFMT(os.lstat(p).st_mode), kind)

        # A stream without end: as a path (a process substitution) it is not a regular
        # file; as standard input it stops at the read limit.
        with subprocess.Popen(["yes"], stdout=subprocess.PIPE) as endless:
            self.addCleanup(endless.kill)
            fd = endless.stdout.fileno()
            r = subprocess.run([CLI, "check", f"/dev/fd/{fd}"], pass_fds=(fd,),
                               capture_output=True, timeout=20, env=ENV)
            self.assertEqual((r.returncode, r.stderr),
                             (1, f"/dev/fd/{fd} is not a regular file.\n".encode()))
            r = subprocess.run([CLI, "check", "-"], stdin=endless.stdout, capture_output=True,
                               timeout=20, env=ENV)
            self.assertEqual((r.returncode, r.stderr), (1, b"This file is too long!\n"))

    def test_show_escapes_control_characters_of_file_texts(self):
        title = b"T \x1b[31m RED \r X \\x41 \x9d"
        p = self.write("ctl.vrz", configuration(title=title))
        r = run("show", p)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(b"Title: T \\x1B[31m RED \\x0D X \\\\x41 \\x9D\n", r.stdout)
        self.assertNotIn(b"\x1b", r.stdout)
        self.assertNotIn(b"\r", r.stdout)
        r = run("show", "--json", p)
        self.assertEqual(json.loads(r.stdout)["title"], "T \x1b[31m RED \r X \\x41 \x9d")

    def test_show_json_holds_the_contract_keys(self):
        map_data = RICH_MAP
        r = run("show", self.write("rich.vrz", rich_configuration()), "--json")
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        doc = json.loads(r.stdout.decode("utf-8"))

        self.assertEqual(list(doc), ["title", "description", "sockets", "programMap",
                                     "additionalData", "programMapBlock", "userSequenceBlocks",
                                     "cardUsage",
                                     # additions for the round trip through import
                                     "reserved", "headerBlock"])
        self.assertEqual(doc["reserved"], [0] * 10)
        self.assertEqual(doc["headerBlock"], "010e" + "00" * 14)
        self.assertEqual(doc["title"], "Caf\u00e9 \u20ac")
        self.assertEqual(doc["description"], "Default Configuration.")

        self.assertEqual([s["socket"] for s in doc["sockets"]], list(range(1, 17)))
        self.assertEqual(doc["sockets"][0], {
            "socket": 1, "name": "Switched socket 1", "kind": 16, "kindName": "Digital Output",
            "description": "No configuration set.", "record": "a0040000003c",
            "emptyLength": 0})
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
        self.assertEqual(blocks[2], {"block": 2, "inUse": True, "notes": [60, 130, 64],
                                     "inUseWord": 1, "code": 0x42, "length": 6,
                                     "body": "0000033c8240"})
        self.assertEqual(blocks[0], {"block": 0, "inUse": False, "notes": [60, 62, 64],
                                     "inUseWord": 0, "code": 0x40, "length": 6,
                                     "body": "0000033c3e40"})

        # header 16, program map block 3 + 65, the record 6, end block 2 (block 2 is
        # played by no socket)
        bytes_used = 16 + 3 + len(map_data) + 6 + 2
        self.assertEqual(doc["cardUsage"], {"bytes": bytes_used, "percent": {
            "4": bytes_used * 100 // 512, "16": bytes_used * 100 // 2048,
            "64": bytes_used * 100 // 8192}})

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
                     ["--midi-api", "oss", "check", p], ["--yes=1", "check", p],
                     ["--find-box", "--in", "0", "status"], ["find", "x"],
                     ["backup-card"], ["restore-card", p, p]):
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
                     b"check FILE", b"show FILE [--json]", b"format 4|16|64"):
            self.assertIn(word, r.stdout)
        for word in (b"--find-box", b"find [--json]", b"backup-card FILE", b"restore-card FILE"):
            self.assertIn(word, r.stdout)
        self.assertIn(b"--no-verify", run("write-card", "--help").stdout)
        for command in ("new", "check", "show", "describe", "ports", "status", "write-card",
                        "read-card", "format", "erase", "toggle-write-protect",
                        "toggle-copy-protect", "find", "backup-card", "restore-card"):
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
        self.assertFalse(os.path.exists(self.path("card.bin")))
        r = run("check", "--", p)
        self.assertEqual((r.returncode, r.stdout), (0, b"OK\n"))


    def test_describe_prints_each_sockets_kind_and_description(self):
        r = run("describe", self.write("rich.vrz", rich_configuration()))
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        lines = r.stdout.decode("utf-8").splitlines()
        self.assertEqual(len(lines), 16)
        fields = [line.split("\t") for line in lines]
        self.assertEqual([f[0] for f in fields], [str(n) for n in range(1, 17)])
        self.assertEqual(fields[0][1], "Digital Output")
        self.assertNotEqual(fields[0][2], "")
        self.assertEqual(fields[15][1:], ["None", "No configuration set."])
        self.assertEqual(self.read(self.path("rich.vrz")), rich_configuration())

    def test_describe_takes_the_name_lists_of_the_current_folder_first(self):
        drum = bytes([0x20, 10, 0x80, 0x40, 0x7F, 0x40, 0x7F, 3, 0x99, 36, 100, 0])
        p = self.write("drum.vrz", configuration(slots={0: drum}))
        folder = self.path("here")
        user = self.path("data/Dravelle/Blent")
        os.makedirs(folder)
        os.makedirs(user)

        def kit(where, name):
            names = "".join(f"{name} {k}\n" for k in range(128))
            with open(os.path.join(where, "kit.plf"), "w") as f:
                f.write("Blent Percussion List File (PLF)\nKit\n" + names)

        def drum_sound():
            r = subprocess.run([CLI, "describe", p], capture_output=True, timeout=60, env=ENV,
                               cwd=folder)
            self.assertEqual(r.returncode, 0, r.stderr)
            return r.stdout.decode().splitlines()[0].split("\t")[2]

        self.assertEqual(drum_sound(), "Drum sound Bass Drum 1")  # the shipped list
        kit(user, "User")
        self.assertEqual(drum_sound(), "Drum sound User 36")
        kit(folder, "Here")
        self.assertEqual(drum_sound(), "Drum sound Here 36")


class CardCommandTest(CliCase):
    """The card commands on the in-process virtual box, its card in a file."""

    def card(self, *args, stdin=b""):
        return run("--virtual-box", self.path("card.bin"), *args, stdin=stdin)

    def status_lines(self):
        r = self.card("status")
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout.decode().splitlines()

    def test_status_of_a_new_card_file(self):
        self.assertEqual(self.status_lines(), [
            "Firmware version : 2.1", "Memory card size : 16 Kbit", "Card state : ready",
            "Write protected : no", "Copy protected : no"])
        self.assertEqual(len(self.read(self.path("card.bin"))), 2048)

        self.write("card.bin", bytes(100))
        r = self.card("status")
        self.assertEqual(r.returncode, 1)
        self.assertNotEqual(r.stderr, b"")

    def test_saving_onto_a_link_says_so_and_with_force_replaces_the_file_it_names(self):
        self.assertEqual(self.card("--yes", "write-card", self.write(
            "rich.vrz", rich_configuration())).returncode, 0)
        for command in ("read-card", "backup-card"):
            with self.subTest(command):
                target = self.write("target", b"keep me")
                link = self.path("link")
                if os.path.lexists(link):
                    os.remove(link)
                os.symlink("target", link)
                r = self.card(command, link)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr.decode(),
                                 link + " is a symbolic link to target; give --force to "
                                        "replace the file it names (the link stays).\n")
                self.assertEqual(self.read(target), b"keep me")
                self.assertIn("the link stays and the file it names is replaced",
                              " ".join(run(command, "--help").stdout.decode().split()))
                r = self.card("--force", command, link)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertTrue(os.path.islink(link))
                self.assertNotEqual(self.read(target), b"keep me")

    def test_write_then_read_gives_the_configuration_back(self):
        original = self.write("rich.vrz", rich_configuration())
        r = self.card("write-card", original)  # no terminal: the confirmation is No
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertTrue(r.stderr.startswith(
            b"Writing the configuration to the Trimbelo memory card\nwill overwrite any data "
            b"currently on the memory card.\nDo you wish to continue?\n"))
        self.assertEqual(self.read(self.path("card.bin"))[16], 0xFF)

        r = self.card("--yes", "write-card", original)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"The configuration has been successfully written to the "
                                   b"Trimbelo memory card.\n")

        back = self.path("back.vrz")
        r = self.card("read-card", back)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"Configuration has been successfully read from the "
                                   b"Trimbelo memory card.\n")
        sent = json.loads(run("show", "--json", original).stdout)
        got = json.loads(run("show", "--json", back).stdout)
        for key in ("programMap", "additionalData", "programMapBlock"):
            self.assertEqual(got[key], sent[key], key)
        self.assertEqual([s["record"] for s in got["sockets"]],
                         [s["record"] for s in sent["sockets"]])
        self.assertEqual(got["userSequenceBlocks"][2], sent["userSequenceBlocks"][2])
        self.assertEqual(got["title"], "Trimbelo Configuration.")
        described = [line.split("\t")[2] for line in
                     run("describe", original).stdout.decode().splitlines()]
        self.assertEqual([s["description"] for s in got["sockets"]], described)

        # an existing FILE is kept, and the box is not asked
        self.write("back.vrz", b"keep")
        os.remove(self.path("card.bin"))
        r = self.card("read-card", back)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(self.read(back), b"keep")
        self.assertFalse(os.path.exists(self.path("card.bin")))

    def test_backup_and_restore_with_their_refusals(self):
        self.card("--yes", "write-card", self.write("rich.vrz", rich_configuration()))
        card = self.read(self.path("card.bin"))
        backup = self.path("card.tcb")
        r = self.card("backup-card", backup)
        self.assertEqual((r.returncode, r.stdout),
                         (0, b"The Trimbelo memory card has been backed up.\n"), r.stderr)
        saved = self.read(backup)
        self.assertEqual(saved[:14], b"TRIMCARD\x01\x00" + struct.pack("<I", 2048))
        self.assertEqual(saved[14:-4], card)
        r = self.card("backup-card", backup)  # exists: only with --force
        self.assertEqual(r.returncode, 1)
        self.assertEqual(self.card("--force", "backup-card", backup).returncode, 0)

        self.card("--yes", "erase")
        r = self.card("restore-card", backup)  # no terminal: the confirmation is No
        self.assertEqual(r.returncode, 1)
        r = self.card("--yes", "restore-card", backup)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.read(self.path("card.bin")), card)

        nothing = b"; nothing was written to the card." + HELP_LINE.encode() + b"\n"
        for name, data, message in (
                ("damaged.tcb", saved[:100] + bytes([saved[100] ^ 1]) + saved[101:],
                 b"is damaged (its check sum does not match)" + nothing),
                ("short.tcb", saved[:500], b"is incomplete (the file ends too early)" + nothing),
                ("foreign.tcb", configuration(),
                 b"is not a Trimbelo memory card backup" + nothing)):
            with self.subTest(name):
                r = self.card("--yes", "restore-card", self.write(name, data))
                self.assertEqual(r.returncode, 1)
                self.assertTrue(r.stderr.endswith(message), r.stderr)
        self.assertEqual(self.read(self.path("card.bin")), card)
        r = self.card("--yes", "write-card", "--no-verify", self.path("rich.vrz"))
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_find_with_no_port_to_ask(self):
        r = run("find")
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertIn(b"No Trimbelo answered on any MIDI port.\n", r.stderr)
        r = run("find", "--json")
        self.assertEqual((r.returncode, json.loads(r.stdout)), (1, []))
        self.assertIn(b"No Trimbelo answered on any MIDI port.\n", r.stderr)
        r = run("--find-box", "status")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"No Trimbelo answered on any MIDI port.\n", r.stderr)

    def test_erase_and_protection(self):
        self.card("--yes", "write-card", self.write("new.vrz", configuration()))
        r = self.card("--yes", "erase")
        self.assertEqual((r.returncode, r.stdout), (0, b""))
        r = self.card("read-card", self.path("erased.vrz"))
        self.assertEqual(r.returncode, 1)
        self.assertTrue(r.stderr.endswith(
            b"Could not find Configuration 1 on the Trimbelo memory card." +
            HELP_LINE.encode() + b"\n"))
        self.assertFalse(os.path.exists(self.path("erased.vrz")))

        self.assertEqual(self.card("--yes", "toggle-write-protect").returncode, 0)
        self.assertIn("Write protected : yes", self.status_lines())
        refused = ("The Trimbelo memory card is write protected.\nPlease remove the write "
                   "protection before attempting this operation." + HELP_LINE + "\n").encode()
        for args in (["write-card", self.path("new.vrz")], ["toggle-copy-protect"], ["erase"]):
            with self.subTest(args=args):
                r = self.card("--yes", *args)
                self.assertEqual(r.returncode, 1)
                self.assertTrue(r.stderr.endswith(refused), r.stderr)
        self.assertEqual(self.card("--yes", "toggle-write-protect").returncode, 0)
        self.assertEqual(self.card("--yes", "toggle-copy-protect").returncode, 0)
        self.assertEqual(self.status_lines()[3:], ["Write protected : no",
                                                   "Copy protected : yes"])

    def test_format(self):
        self.write("card.bin", bytes(8192))  # a 64 Kbit card that was never formatted
        self.assertEqual(self.status_lines()[1:3], ["Memory card size : -",
                                                    "Card state : not formatted"])
        r = self.card("--yes", "format", "64")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"Please remove the config. card (if any) from the Trimbelo."
                                   b"\nPlease insert the config. card you wish to format into "
                                   b"the Trimbelo.\nThe Trimbelo memory card has been "
                                   b"formatted.\n")
        self.assertEqual(r.stderr, b"Are you sure you wish to format the card?\n")
        self.assertEqual(self.status_lines()[1:3], ["Memory card size : 64 Kbit",
                                                    "Card state : ready"])
        self.assertEqual(self.card("format", "32").returncode, 2)

    def test_confirmation_asked_on_a_terminal(self):
        new = self.write("new.vrz", configuration())
        for answer, status in ((b"n\n", 1), (b"yes\n", 0)):
            with self.subTest(answer=answer):
                master, slave = pty.openpty()
                os.write(master, answer)
                r = subprocess.run([CLI, "--virtual-box", self.path("card.bin"), "write-card",
                                    new], stdin=slave, capture_output=True, timeout=60,
                                   env=ENV)
                os.close(slave)
                os.close(master)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(b"Do you wish to continue?\n[y/N] ", r.stderr)

    def test_devices(self):
        r = run("status")
        self.assertEqual((r.returncode, r.stdout), (1, b""))
        self.assertTrue(r.stderr.endswith(
            b"No MIDI device: give --in and --out, or --virtual-box.\n"))
        r = run("--in", "no such device", "--out", "0", "status")
        self.assertEqual(r.returncode, 1)

        r = run("ports")
        self.assertEqual(r.returncode, 0)
        lines = r.stdout.decode().splitlines()
        outputs = lines.index("Outputs:")
        self.assertEqual(lines[0], "Inputs:")
        self.assertTrue(lines[outputs - 1].endswith("\tVirtual Trimbelo"))
        self.assertTrue(lines[-1].endswith("\tVirtual Trimbelo"))

        # with no box, a part of its name or an index never reaches the virtual box
        card = self.path("data/Dravelle/Blent/virtual-card.bin")
        for given, message in ((("Trimbelo", "Trimbelo"), b"input device matches \"Trimbelo\""),
                               (("Virtual Trimbelo", "Virtual"), b"output device matches"),
                               (("0", "0"), b"input device matches \"0\"")):
            with self.subTest(given=given):
                r = run("--in", given[0], "--out", given[1], "--yes", "erase")
                self.assertEqual((r.returncode, r.stdout), (1, b""), r.stderr)
                self.assertIn(message, r.stderr)
                self.assertFalse(os.path.exists(card))

        # the built-in virtual device by its name, its card in the user's data folder
        r = run("--in", "Virtual Trimbelo", "--out", "Virtual Trimbelo", "status")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.exists(card))

        # what Blent stored: a name that is not listed is missing, never the device now at its
        # index, and an index alone never the virtual box
        os.makedirs(self.path("config/Dravelle"))
        stored = self.path("config/Dravelle/Blent.conf")
        for settings, status in (
                ("InDevice=7\nOutDevice=7\nInDeviceName=Virtual Trimbelo\n"
                 "OutDeviceName=Virtual Trimbelo\n", 0),
                ("InDevice=0\nOutDevice=0\nInDeviceName=Trimbelo:in\n"
                 "OutDeviceName=Trimbelo:out\n", 1),
                ("InDevice=0\nOutDevice=0\n", 1),
                ("InDevice=7\nOutDevice=7\n", 1)):
            with self.subTest(settings=settings):
                self.write(stored, ("[General]\n" + settings).encode())
                r = run("status")
                self.assertEqual(r.returncode, status, r.stderr)
                if status:
                    self.assertTrue(r.stderr.endswith(
                        b"No MIDI device: give --in and --out, or --virtual-box.\n"))
                self.assertEqual(run("--in", "Virtual Trimbelo", "status").returncode, status)
        self.assertEqual(self.read(stored), b"[General]\nInDevice=7\nOutDevice=7\n")


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=1)
