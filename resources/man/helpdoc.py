#!/usr/bin/env python3
"""Manual pages and shell completion made from the programs' own --help, at build time.

  helpdoc.py page PROGRAM TEMPLATE OUT.scd
      the template with @OPTIONS@ replaced by the options PROGRAM --help lists
  helpdoc.py cli BLENT_CLI TEMPLATE_DIR OUT_DIR
      blent-cli.1.scd, and the bash and zsh completion, from blent-cli --help and
      blent-cli COMMAND --help (so the page, the completion and --help always agree)

The --help texts list options as "  NAMES [VALUE]  HELP", continued in lines indented
further; a line ending in ':' heads a group of options.
"""

import re
import subprocess
import sys
from pathlib import Path

OPTION = re.compile(r"^  ([-/]\S*(?:, -\S+)*(?: \S+)?)  +(\S.*)$")
CONTINUATION = re.compile(r"^ {4,}(\S.*)$")


def run_help(*command):
    env = {"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"}
    return subprocess.run(command, check=True, capture_output=True, text=True, env=env,
                          timeout=30).stdout


class Option:
    def __init__(self, head, help_text):
        words = head.split(" ")
        self.names = [w.rstrip(",") for w in words if w.startswith(("-", "/"))]
        rest = [w for w in words if not w.startswith(("-", "/"))]
        self.value = " ".join(rest)
        self.help = help_text

    def kind(self):
        """What completes the value: '' none, 'ports-in'/'ports-out', 'choice:a|b', 'file'."""
        if not self.value:
            return ""
        if self.value == "DEVICE":
            return "ports-in" if "input" in self.help else "ports-out"
        if "|" in self.value:
            return "choice:" + self.value
        return "file"


def parse_options(lines):
    """Option lines and group headings, in order: (heading, [Option]) pairs."""
    groups = [("", [])]
    last = None
    for line in lines:
        m = OPTION.match(line)
        c = CONTINUATION.match(line)
        if m:
            last = Option(m.group(1), m.group(2))
            groups[-1][1].append(last)
        elif c and last is not None:
            last.help += " " + c.group(1)
        elif line.endswith(":") and not line.startswith(" "):
            groups.append((line[:-1], []))
            last = None
        else:
            last = None
    return [g for g in groups if g[1]]


def scd_escape(text):
    return text.replace("\\", "\\\\").replace("*", "\\*").replace("_", "\\_")


def scd_options(groups):
    out = []
    for heading, options in groups:
        if heading:
            out.append(scd_escape(heading) + ":\n")
        for o in options:
            names = ", ".join("*" + scd_escape(n) + "*" for n in o.names)
            value = " _" + scd_escape(o.value) + "_" if o.value else ""
            out.append(names + value + "\n\t" + scd_escape(o.help) + "\n")
    return "\n".join(out)


def scd_text(text):
    """Paragraphs of a --help text; lines that are laid out as a table stay as they are."""
    out = []
    for para in re.split(r"\n\s*\n", text.strip("\n")):
        lines = para.split("\n")
        if any(l.startswith((" ", "-")) for l in lines):
            out.append("```\n" + para + "\n```")
        else:
            out.append(scd_escape(" ".join(l.strip() for l in lines)))
    return "\n\n".join(out) + "\n"


def page(program, template, out):
    groups = parse_options(run_help(program, "--help").splitlines())
    if not groups:
        sys.exit(f"helpdoc: {program} --help lists no option")
    text = Path(template).read_text().replace("@OPTIONS@", scd_options(groups).rstrip("\n"))
    Path(out).write_text(text)


class Command:
    def __init__(self, cli, name):
        self.name = name
        lines = run_help(cli, name, "--help").split("\n")
        self.synopsis = lines[0].split("[GLOBAL OPTIONS] ", 1)[1]
        self.summary = lines[2]
        body = "\n".join(lines[3:])
        details, _, options = body.partition("\nOptions:\n")
        self.details = details.split("\nThe global options are listed")[0].strip("\n")
        groups = parse_options(options.split("\n"))
        self.options = groups[0][1] if groups else []
        flag_words = {w for o in self.options for w in o.names + o.value.split()}
        words = self.synopsis.split(" ")[1:]
        self.arguments = [w for w in words if w.strip("[]") not in flag_words]


def section(lines, heading):
    """The lines after 'heading' up to the next line that starts in column one."""
    start = next(i for i, l in enumerate(lines) if l.startswith(heading))
    rest = []
    for l in lines[start + 1:]:
        if l and not l.startswith(" "):
            break
        rest.append(l)
    return start, rest


def cli_page(cli, tool_help, commands, global_groups):
    lines = tool_help.split("\n")
    _, command_lines = section(lines, "Commands:")
    after = lines[len(lines) - next(i for i, l in enumerate(reversed(lines))
                                    if l.startswith("Messages are printed")) - 1:]
    out = ["blent-cli(1)", "",
           "# NAME", "", "blent-cli - Trimbelo configurations and memory cards from a terminal", "",
           "# SYNOPSIS", "", "*blent-cli* [_GLOBAL OPTIONS_] _COMMAND_ [_ARGS_]", "",
           "# DESCRIPTION", "", scd_text(lines[2]),
           "# GLOBAL OPTIONS", "", scd_options(global_groups),
           "Option values may also be given as *--option=VALUE*; *--* ends the options.", "",
           "# COMMANDS", ""]
    for c in commands:
        args = " ".join("_" + scd_escape(a) + "_" if not a.startswith("[") else scd_escape(a)
                        for a in c.synopsis.split(" ")[1:])
        out += ["## " + c.name, "", "*blent-cli* [_GLOBAL OPTIONS_] *" + c.name + "* " + args, "",
                scd_text(c.summary)]
        if c.details:
            out.append(scd_text(c.details))
        if c.options:
            out += ["Options:", "", scd_options([("", c.options)])]
    out += ["# OUTPUT AND EXIT STATUS", "", scd_text("\n".join(after)),
            "# FILES", "",
            "_~/.config/Dravelle/Blent.conf_", "\tthe devices and the MIDI system that Blent has stored", "",
            "_/usr/share/blent/examples_", "\tthe example configurations (*blent-cli examples*)", "",
            "# SEE ALSO", "", "*blent*(1), *trimbelo-sim*(1), *conduo*(1)", ""]
    return "\n".join(out)


def completion_data(commands, global_options):
    """Lines of NAME=VALUE data both completion templates take."""
    values = {}
    for o in global_options:
        for n in o.names:
            if o.kind():
                values[n] = o.kind()
    flags = {}
    for c in commands:
        flags[c.name] = [n for o in c.options for n in o.names]
        for o in c.options:
            for n in o.names:
                if o.kind():
                    values[c.name + " " + n] = o.kind()
    arguments = {}
    for c in commands:
        arguments[c.name] = ["choice:" + a if "|" in a else "file"
                             for a in c.arguments]
    return values, flags, arguments


def cli(program, template_dir, out_dir):
    tool_help = run_help(program, "--help")
    lines = tool_help.split("\n")
    _, global_lines = section(lines, "Global options")
    global_groups = parse_options(global_lines)
    global_options = [o for _, os in global_groups for o in os]
    _, command_lines = section(lines, "Commands:")
    names = [l.split()[0] for l in command_lines if l.strip()]
    commands = [Command(program, n) for n in names]
    out_dir = Path(out_dir)
    (out_dir / "blent-cli.1.scd").write_text(cli_page(program, tool_help, commands, global_groups))

    values, flags, arguments = completion_data(commands, global_options)
    data = {
        "COMMANDS": " ".join(names),
        "GLOBAL_OPTIONS": " ".join(n for o in global_options for n in o.names),
        "VALUES": values,
        "FLAGS": {k: " ".join(v) for k, v in flags.items()},
        "ARGUMENTS": {k: " ".join(v) for k, v in arguments.items()},
    }
    for template, out in (("blent-cli.bash.in", "blent-cli"), ("blent-cli.zsh.in", "_blent-cli")):
        text = (Path(template_dir) / template).read_text()
        for key, value in data.items():
            if isinstance(value, dict):
                value = " ".join(f"{quote(k)} {quote(v)}" for k, v in value.items())
            else:
                value = quote(value)
            text = text.replace("@" + key + "@", value)
        (out_dir / out).write_text(text)


def quote(s):
    return "'" + s.replace("'", "'\\''") + "'"


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "page":
        page(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "cli":
        cli(*sys.argv[2:])
    else:
        sys.exit(__doc__)
