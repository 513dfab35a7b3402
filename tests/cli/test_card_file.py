#!/usr/bin/env python3
"""blent-cli (path in argv[1]) on a virtual box whose card file cannot be saved, is read
only, or is held by another blent-cli."""

import os
import pty
import resource
import select
import signal
import subprocess
import sys
import time
import unittest

import test_blent_cli as base

BUSY = b"The Trimbelo is busy with another program; try again when it has finished.\n"
NOBODY = 65534


def unsaved(card, reason):
    return (b"Unable to save the Virtual Trimbelo's memory card to " + card.encode() +
            b".\n" + reason + b"\n")


def small_files():
    # Writes past 1 KB fail with EFBIG, for root too; the signal would end the program.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))


class CardFileCase(base.CliCase):
    def setUp(self):
        super().setUp()
        self.card_path = self.path("card.bin")
        self.config = self.write("new.vrz", base.configuration())
        # A card with a configuration on it, made as usual.
        r = self.card("--yes", "write-card", self.config)
        self.assertEqual(r.returncode, 0, r.stderr)

    def card(self, *args, env=None, **kwargs):
        return subprocess.run([base.CLI, "--virtual-box", self.card_path, *args],
                              capture_output=True, timeout=60, env=env or base.ENV, **kwargs)


class UnsavedCardTest(CardFileCase):
    def test_a_change_that_cannot_be_kept_is_one_error_and_never_success(self):
        before = self.read(self.card_path)
        cases = (
            (["write-card", self.config], b""),
            (["format", "16"], b"Please remove the config. card (if any) from the Trimbelo.\n"
                               b"Please insert the config. card you wish to format into "
                               b"the Trimbelo.\n"),
            (["erase"], b""),
            (["toggle-write-protect"], b""),
            (["toggle-copy-protect"], b""),
        )
        for args, out in cases:
            with self.subTest(args=args):
                r = self.card("--yes", *args, preexec_fn=small_files)
                self.assertEqual((r.returncode, r.stdout), (1, out), r.stderr)
                error = unsaved(self.card_path, b"File too large")
                self.assertTrue(r.stderr.endswith(error), r.stderr)
                self.assertEqual(r.stderr.count(b"Unable to save"), 1)
                self.assertEqual(self.read(self.card_path), before)
                self.assertEqual(sorted(os.listdir(self.tmp.name)), ["card.bin", "new.vrz"])
        # Reading changes nothing, so it needs no save.
        r = self.card("read-card", self.path("back.vrz"), preexec_fn=small_files)
        self.assertEqual(r.returncode, 0, r.stderr)


class ReadOnlyCardTest(CardFileCase):
    """A card file the user may not write; as root, the programs run as nobody, for whom the
    file's mode counts."""

    def test_a_read_only_card_file_is_read_and_a_change_fails(self):
        kwargs = {}
        env = dict(base.ENV)
        out = self.path("out")
        os.mkdir(out)
        if os.geteuid() == 0:
            kwargs = {"user": NOBODY, "group": NOBODY, "extra_groups": []}
            try:
                subprocess.run([base.CLI, "--help"], capture_output=True, timeout=60,
                               check=True, **kwargs)
            except (OSError, subprocess.CalledProcessError) as e:
                self.skipTest(f"nobody cannot run {base.CLI}: {e}")
            os.chmod(self.tmp.name, 0o755)
            os.chmod(out, 0o777)
            env["XDG_RUNTIME_DIR"] = out
        os.chmod(self.card_path, 0o444)
        before = self.read(self.card_path)

        r = self.card("status", env=env, **kwargs)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(b"Card state : ready\n", r.stdout)
        back = os.path.join(out, "back.vrz")
        r = self.card("read-card", back, env=env, **kwargs)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.exists(back))

        r = self.card("--yes", "write-card", self.config, env=env, **kwargs)
        self.assertEqual((r.returncode, r.stdout), (1, b""), r.stderr)
        self.assertTrue(r.stderr.endswith(unsaved(self.card_path, b"Permission denied")),
                        r.stderr)
        self.assertEqual(self.read(self.card_path), before)


class TwoProgramsTest(CardFileCase):
    def test_a_second_program_on_the_card_file_is_told_the_box_is_busy(self):
        # The first waits at its confirmation on a terminal, its operation begun.
        master, slave = pty.openpty()
        first = subprocess.Popen([base.CLI, "--virtual-box", self.card_path, "erase"],
                                 stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 env=base.ENV)
        self.addCleanup(first.kill)
        asked = b""
        deadline = time.monotonic() + 30
        while b"[y/N] " not in asked and time.monotonic() < deadline:
            if select.select([first.stderr], [], [], 1)[0]:
                asked += os.read(first.stderr.fileno(), 4096)
        self.assertIn(b"[y/N] ", asked)

        same_file = os.path.join(self.tmp.name, ".", "card.bin")
        for args in (["status"], ["--yes", "write-card", self.config], ["read-card",
                                                                        self.path("b.vrz")]):
            with self.subTest(args=args):
                r = subprocess.run([base.CLI, "--virtual-box", same_file, *args],
                                   capture_output=True, timeout=60, env=base.ENV)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (1, b"", BUSY))
        self.assertFalse(os.path.exists(self.path("b.vrz")))

        os.write(master, b"y\ny\n")
        first.communicate(timeout=60)
        os.close(slave)
        os.close(master)
        self.assertEqual(first.returncode, 0)
        r = self.card("read-card", self.path("erased.vrz"))
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"Could not find Configuration 1", r.stderr)


if __name__ == "__main__":
    base.CLI = sys.argv.pop(1)
    unittest.main(verbosity=1)
