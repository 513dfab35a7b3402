#!/usr/bin/env python3
"""The shipped examples, diff, and the JSON round trip through import.

Arguments: the blent-cli program, the folder of the built examples, the JSON Schema."""

import copy
import json
import os
import struct
import sys
import unittest

import jsonschema

import test_blent_cli as base
from test_blent_cli import CliCase, configuration, rich_configuration, run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                                "configurations"))
import foreign  # noqa: E402

EXAMPLES = None
SCHEMA = None


def show_json(path):
    r = run("show", "--json", path)
    assert r.returncode == 0, r.stderr
    return json.loads(r.stdout)


def foreign_configuration():
    """A file no program of ours writes: reserved words and header bytes set, a program map
    block in running status with a note-on the reader drops, block bytes behind the notes,
    an empty slot stored with a length, a carriage return and undefined 8-bit bytes."""
    data = bytes.fromhex("b0076a0a20") + bytes.fromhex("903c64") + bytes.fromhex("c105")
    out = configuration(title=b"Foreign\r \x81\x8d\x9d", map_data=data,
                        sequence_blocks={5: (1, [130, 61])},
                        slots={3: bytes([0x00, 0x05]),
                               9: bytes.fromhex("5112800000054000") + bytes(12)})
    # reserved words 0 and 9, header body bytes
    out = out[:8] + struct.pack("<I", 0xDEADBEEF) + out[12:44] + struct.pack("<I", 7) + out[48:]
    header_at = out.index(bytes([0x01, 14]), 48)
    out = out[:header_at + 2] + bytes(range(1, 15)) + out[header_at + 16:]
    # user sequence block 0 carries two bytes behind its notes
    at = out.index(bytes([0x40, 6]), header_at)
    out = out[:at] + bytes([0x40, 8, 9, 9, 3, 60, 62, 64, 1, 2]) + out[at + 8:]
    return out


class ExamplesTest(CliCase):
    def test_every_example_is_listed_checks_describes_and_fits(self):
        r = run("examples")
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        lines = r.stdout.decode().splitlines()
        self.assertGreaterEqual(len(lines), 6)
        titles = {}
        for line in lines:
            title, path = line.split("\t")
            titles[title] = path
            self.assertEqual(os.path.dirname(path), EXAMPLES)
            self.assertEqual(run("check", path).stdout, b"OK\n")
            described = run("describe", path).stdout.decode().splitlines()
            self.assertEqual(len(described), 16)
            doc = show_json(path)
            self.assertEqual(doc["title"], title)
            self.assertTrue(doc["description"])
            self.assertLessEqual(doc["cardUsage"]["percent"]["16"], 100)
            for socket, row in zip(doc["sockets"], described):
                # every socket with a function has the editor's description
                if socket["kind"] != 0:
                    self.assertNotEqual(socket["description"], "No configuration set.")
                    self.assertEqual(row.split("\t")[2], socket["description"])
        kinds = {s["kind"] for s in show_json(titles["Every Kind of Function"])["sockets"]}
        self.assertEqual(kinds, {0, 3, 4, 5, 6, 16, 17, 18})
        drums = run("describe", titles["Drum Kit"]).stdout.decode().splitlines()
        self.assertEqual(drums[0], "1\tDrum Configuration\tDrum sound Bass Drum 1")
        self.assertEqual(drums[1], "2\tDrum Configuration\tDrum sound Acoustic Snare")
        tune = show_json(titles["Ode to Joy"])
        self.assertEqual(tune["sockets"][8]["kind"], 18)
        self.assertEqual(tune["userSequenceBlocks"][0]["notes"][:8],
                         [64, 64, 65, 67, 67, 65, 64, 62])

    def test_every_example_matches_the_schema(self):
        with open(SCHEMA) as f:
            schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(schema)
        validator = jsonschema.Draft202012Validator(schema)
        for name in sorted(os.listdir(EXAMPLES)):
            with self.subTest(name):
                validator.validate(show_json(os.path.join(EXAMPLES, name)))
        doc = show_json(os.path.join(EXAMPLES, "drum-kit.VRZ"))
        for key, value in (("record", "2g"), ("kind", 7)):
            bad = copy.deepcopy(doc)
            bad["sockets"][0][key] = value
            self.assertFalse(validator.is_valid(bad), key)


class DiffTest(CliCase):
    def diff(self, a, b, *extra):
        return run("diff", *extra, self.write("a.vrz", a), self.write("b.vrz", b))

    def test_equal_files(self):
        r = self.diff(rich_configuration(), rich_configuration())
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, b"", b""))
        r = self.diff(rich_configuration(), rich_configuration(), "--json")
        self.assertEqual(r.returncode, 0)
        self.assertEqual(json.loads(r.stdout), {
            "equal": True, "sockets": [], "programMap": [], "additionalData": None,
            "texts": [], "userSequenceBlocks": [], "otherFields": []})

    def test_one_socket(self):
        other = configuration(slots={0: bytes.fromhex("A0040000003E")})
        r = self.diff(configuration(slots={0: bytes.fromhex("A0040000003C")}), other)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.decode(),
                         "Sockets:\n"
                         "  Switched socket 1\n"
                         "    A: Digital Output: No configuration set.\n"
                         "    B: Digital Output: No configuration set.\n"
                         "    Bytes from offset 5: A 3C | B 3E\n")
        r = self.diff(configuration(), other, "--json")
        socket = json.loads(r.stdout)["sockets"]
        self.assertEqual(socket, [{
            "socket": 1, "name": "Switched socket 1",
            "a": {"kind": 0, "kindName": "None", "description": "No configuration set."},
            "b": {"kind": 16, "kindName": "Digital Output",
                  "description": "No configuration set."},
            "bytes": [{"offset": 0, "a": "0000", "b": "a0040000003e"}]}])

    def test_program_map(self):
        r = self.diff(configuration(), rich_configuration(), "--json")
        self.assertEqual(r.returncode, 1)
        d = json.loads(r.stdout)
        self.assertEqual(d["programMap"], [{
            "channel": 1,
            "a": {"used": False, "program": 0, "volume": 100, "pan": 64, "reverb": 0,
                  "chorus": 0},
            "b": {"used": True, "program": 5, "volume": 90, "pan": 20, "reverb": 40,
                  "chorus": 0}}])
        self.assertEqual(d["additionalData"], {"a": "", "b": "f07e7f0901f7"})
        r = self.diff(configuration(), rich_configuration())
        self.assertIn("Program map:\n  Channel 1\n"
                      "    A: not included, program 0, volume 100, pan 64, reverb 0, chorus 0\n"
                      "    B: included, program 5, volume 90, pan 20, reverb 40, chorus 0\n"
                      "Additional data:\n    A: (none)\n    B: F0 7E 7F 09 01 F7\n",
                      r.stdout.decode())
        # bytes the table does not show still make the files differ
        dropped = configuration(map_data=base.all_notes_off() + b"\x90\x3c\x64")
        d = json.loads(self.diff(configuration(), dropped, "--json").stdout)
        self.assertEqual([f["field"] for f in d["otherFields"]], ["Program map block"])

    def test_in_use_words_differ_by_their_bytes(self):
        a = configuration(sequence_blocks={0: (1, [60, 62, 64])})
        b = configuration(sequence_blocks={0: (2, [60, 62, 64])})
        r = self.diff(a, b)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.decode(),
                         "User sequence blocks:\n  Block 0\n"
                         "    A: in use, notes: C3 D3 E3\n"
                         "    B: in use, notes: C3 D3 E3\n"
                         "    Bytes from offset 0: A 01 | B 02\n")
        block = json.loads(self.diff(a, b, "--json").stdout)["userSequenceBlocks"][0]
        self.assertEqual((block["a"]["inUseWord"], block["b"]["inUseWord"]), (1, 2))
        self.assertEqual(block["bytes"], [{"offset": 0, "a": "01", "b": "02"}])

    def test_a_text(self):
        r = self.diff(configuration(), configuration(title=b"Caf\xe9 \x1b[2J"))
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.decode(),
                         "Texts:\n  Title\n    A: Default Configuration.\n"
                         "    B: Caf\u00e9 \\x1B[2J\n")

    def test_bad_arguments_and_unreadable_files_give_2(self):
        good = self.write("good.vrz", configuration())
        for args, message in ((["diff", good], b"blent-cli: missing B\nUsage: blent-cli"),
                              (["import", good], b"blent-cli: missing OUT.VRZ\n"),
                              (["diff", good, self.path("missing.vrz")],
                               b"Unable to find this file.\n"),
                              (["diff", self.write("bad.vrz", b"nonsense"), good],
                               b"This file is NOT a Trimbelo Configuration Builder file.\n")):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, 2)
                self.assertIn(message, r.stderr)


class ImportTest(CliCase):
    def round_trip(self, path):
        shown = run("show", "--json", path)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        out = self.path("out.vrz")
        r = run("--force", "import", "-", out, stdin=shown.stdout)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        return self.read(out)

    def test_show_then_import_gives_the_same_file(self):
        files = {name: self.read(os.path.join(EXAMPLES, name)) for name in os.listdir(EXAMPLES)}
        files["rich"] = rich_configuration()
        files["foreign"] = foreign_configuration()
        for name, data in files.items():
            with self.subTest(name):
                self.assertEqual(self.round_trip(self.write("in.vrz", data)), data)

    def test_foreign_files_come_back_whole_or_as_documented_mended(self):
        for name, (data, mended, warnings) in foreign.FIXTURES.items():
            with self.subTest(name):
                path = foreign.path_of(name)
                self.assertEqual(self.read(path), data, "run foreign.py to write the fixtures")
                r = run("check", path)
                self.assertEqual((r.returncode, r.stdout), (0, b"OK\n"))
                self.assertEqual(r.stderr.decode(), "".join(w + "\n" for w in warnings))
                back = self.round_trip(path)
                self.assertEqual(back, data if mended is None else mended)
                # what was mended reads back without a word and comes back whole
                again = self.write("again.vrz", back)
                self.assertEqual(run("check", again).stderr, b"")
                self.assertEqual(self.round_trip(again), back)

    def test_in_use_words_the_boolean_and_the_word(self):
        path = foreign.path_of("in-use-words")
        blocks = show_json(path)["userSequenceBlocks"]
        self.assertEqual([(b["inUse"], b["inUseWord"]) for b in blocks[:4]],
                         [(True, 2), (True, 0xFFFFFFFF), (True, 0x100), (False, 0)])
        # the boolean alone gives 1 or 0; the word wins over it
        doc = show_json(path)
        del doc["userSequenceBlocks"][0]["inUseWord"]
        doc["userSequenceBlocks"][1]["inUse"] = False
        self.assertEqual(self.import_json(doc).returncode, 0)
        back = show_json(self.path("imported.vrz"))["userSequenceBlocks"]
        self.assertEqual([b["inUseWord"] for b in back[:2]], [1, 0xFFFFFFFF])

    def import_json(self, document):
        return run("--force", "import", "-", self.path("imported.vrz"),
                   stdin=json.dumps(document).encode())

    def test_the_lower_level_wins(self):
        doc = show_json(os.path.join(EXAMPLES, "every-kind.VRZ"))
        doc["sockets"][0]["kind"] = 6  # the record says chord
        doc["programMap"][0]["program"] = 99  # the block says 0
        doc["userSequenceBlocks"][0]["notes"] = [1, 2]  # the body says otherwise
        self.assertEqual(self.import_json(doc).returncode, 0)
        self.assertEqual(self.read(self.path("imported.vrz")),
                         self.read(os.path.join(EXAMPLES, "every-kind.VRZ")))
        # without the block the rows are read; without the record the kind
        del doc["programMapBlock"]
        doc["sockets"][0] = {"kind": 6}
        self.assertEqual(self.import_json(doc).returncode, 0)
        back = show_json(self.path("imported.vrz"))
        self.assertEqual(back["programMap"][0]["program"], 99)
        self.assertEqual(back["sockets"][0]["kindName"], "Drum Configuration")

    def test_a_kind_alone_gets_the_editors_new_record(self):
        sockets = [{}] * 16
        sockets[8] = {"kind": 18}
        sockets[9] = {"kind": 18, "description": "Mine"}
        self.assertEqual(self.import_json({"sockets": sockets}).returncode, 0)
        back = show_json(self.path("imported.vrz"))
        self.assertEqual([s["kind"] for s in back["sockets"][8:10]], [18, 18])
        self.assertEqual([s["description"] for s in back["sockets"][8:10]],
                         ["User Defined Scale", "Mine"])
        # each plays a block of its own, in use
        played = {int(s["record"][16:18], 16) for s in back["sockets"][8:10]}
        self.assertEqual(played, {0x40, 0x41})
        self.assertEqual([b["inUse"] for b in back["userSequenceBlocks"][:3]],
                         [True, True, False])

    def test_refusals_name_the_key_and_the_problem(self):
        good = show_json(os.path.join(EXAMPLES, "every-kind.VRZ"))

        def changed(edit):
            doc = copy.deepcopy(good)
            edit(doc)
            return doc

        def set_socket(n, **keys):
            return lambda d: d["sockets"][n].update(keys)

        cases = [
            ("not JSON", b"{", "(document): not JSON: "),
            ("not an object", [], "(document): not an object"),
            ("unknown kind", {"sockets": [{"kind": 7}] + [{}] * 15},
             "sockets[0].kind: unknown kind 7"),
            ("kind not offered", {"sockets": [{"kind": 4}] + [{}] * 15},
             "sockets[0].kind: kind 4 (Scale Selection) is not offered on this socket"),
            ("bad hex", changed(set_socket(0, record="20zz")),
             "sockets[0].record: bad hex (two digits 0-9 or a-f for each byte, no spaces)"),
            ("odd hex", changed(set_socket(0, record="200")), "sockets[0].record: bad hex"),
            ("length mismatch", changed(set_socket(0, record="2003")),
             "sockets[0].record: its length byte does not match its bytes"),
            ("other socket", changed(set_socket(1, record=good["sockets"][0]["record"])),
             "sockets[1].record: its code names another socket"),
            ("other group", changed(set_socket(9, record="21020000")),
             "sockets[9].record: its code names another socket"),
            ("code of another block", changed(set_socket(0, record="f000")),
             "sockets[0].record: its code stands for another block"),
            ("key given twice", b'{"title": "a", "title": "b"}',
             "title: given twice"),
            ("key given twice deep down", b'{"sockets": [{}, {"kind": 3, "kind": 4}]}',
             "sockets[1].kind: given twice"),
            ("number too large", b'{"sockets": [{"kind": 1e99999990}]}',
             "sockets[0].kind: a number too large for any field"),
            ("cut short", b'{"programMap": [{"program": 1}, {"program": ',
             "programMap[1].program: not JSON: "),
            ("in-use word", changed(lambda d: d["userSequenceBlocks"][1].update(inUseWord=2**32)),
             "userSequenceBlocks[1].inUseWord: not a whole number from 0 to 4294967295"),
            ("notes without body", changed(lambda d: (d["userSequenceBlocks"][1].pop("body"),
                                                      d["userSequenceBlocks"][1].update(
                                                          notes=[60] * 65))),
             "userSequenceBlocks[1].notes: more than 64 notes"),
            ("text not 8-bit", changed(lambda d: d.update(title="\u4e2d")),
             "title: holds a character that 8-bit text cannot hold, a line feed or a NUL"),
            ("line feed", changed(set_socket(3, description="a\nb")),
             "sockets[3].description: holds a character that 8-bit text cannot hold"),
            ("text too long", changed(lambda d: d.update(title="x" * 50)),
             "title: longer than its field (at most 49 characters)"),
            ("description too long", changed(lambda d: d.update(description="x" * 100)),
             "description: longer than its field (at most 99 characters)"),
            ("sixteen sockets", changed(lambda d: d["sockets"].pop()),
             "sockets: not an array of 16 entries"),
            ("out of order", changed(lambda d: d["sockets"][4].update(socket=3)),
             "sockets[4].socket: must be 5 (the entries are in order)"),
            ("program map block", changed(lambda d: d.update(programMapBlock="f00201")),
             "programMapBlock: must be f0, the count + 1, the count, then count bytes"),
            ("row value", changed(lambda d: (d.pop("programMapBlock"),
                                             d["programMap"][2].update(volume=128))),
             "programMap[2].volume: not a whole number from 0 to 127"),
            ("additional data", changed(lambda d: (d.pop("programMapBlock"),
                                                   d.update(additionalData="f07e"))),
             "additionalData: must be System Exclusive messages"),
            ("block code", changed(lambda d: d["userSequenceBlocks"][3].update(code=64)),
             "userSequenceBlocks[3].code: must be 67 (0x40 + the block's number)"),
            ("block length", changed(lambda d: d["userSequenceBlocks"][0].update(length=3)),
             "userSequenceBlocks[0].length: does not match the bytes of body"),
            ("header block", changed(lambda d: d.update(headerBlock="0000")),
             "headerBlock: must be 16 bytes that start 01 0e"),
            ("reserved", changed(lambda d: d.update(reserved=[-1] * 10)),
             "reserved[0]: not a whole number from 0 to 4294967295"),
            ("used", changed(lambda d: (d.pop("programMapBlock"),
                                        d["programMap"][0].update(used=1))),
             "programMap[0].used: not true or false"),
        ]
        out = self.path("refused.vrz")
        for name, document, message in cases:
            with self.subTest(name):
                data = document if isinstance(document, bytes) else json.dumps(document).encode()
                r = run("import", "-", out, stdin=data)
                self.assertEqual(r.returncode, 1)
                self.assertTrue(r.stderr.decode().startswith(message), r.stderr)
                self.assertEqual(r.stderr.count(b"\n"), 1)
                self.assertFalse(os.path.exists(out))

    def test_an_existing_file_needs_force(self):
        out = self.write("out.vrz", b"keep me")
        r = run("import", "-", out, stdin=b"{}")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"--force", r.stderr)
        self.assertEqual(self.read(out), b"keep me")
        self.assertEqual(run("--force", "import", "-", out, stdin=b"{}").returncode, 0)
        self.assertEqual(self.read(out), configuration())


if __name__ == "__main__":
    base.CLI = sys.argv.pop(1)
    EXAMPLES = sys.argv.pop(1)
    SCHEMA = sys.argv.pop(1)
    unittest.main(verbosity=1)
