#!/usr/bin/env python3
"""The transit corpus: hides messages in prose and licence texts with hushlattice-cli, sends each hidden text
through the routes a text takes between two people (real programs where one exists: Chromium, fold, fmt, sed,
iconv), reads what arrives with the same tool and prints, per route, plain and protected, how the readings went.
Run by bench/transit_corpus.sh, which makes the prose and checks what the routes need."""

import argparse
import collections
import concurrent.futures
import dataclasses
import json
import random
import re
import shutil
import subprocess
import sys
from pathlib import Path

MESSAGES = [
    "Meet at 7.",
    "The key is under the blue pot by the back door, love Anna.",
    "Dear Ben, the plans changed: we leave on the early train from the north station, not the late one, and "
    "Carla brings the papers. Burn this note after reading it, and tell nobody where we are going, now.",
]
assert [len(message) for message in MESSAGES] == [10, 58, 201]
PASSPHRASE = "correct horse battery staple"

GREETING = "Hi Anna,\n\n"
REPLY_HEADER = (
    "Hi Anna,\n"
    "\n"
    "here it is again, as you asked.\n"
    "\n"
    "On Mon, 7 Dec 2026 at 10:14, Anna Berg <anna@example.org> wrote:\n"
)

OUTCOMES = ["exact", "repaired", "refused", "no message", "wrong"]


def run(command, data=None):
    result = subprocess.run(command, input=data, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


def through(command):
    return lambda text, _: run(command, text)


def prepend(before):
    return lambda text, _: before.encode() + text


def crlf(text, _):
    return run(["sed", "s/$/\r/"], text)


def quoted_and_back(text, _):
    return run(["sed", "s/^> //"], run(["sed", "s/^/> /"], text))


def utf16_and_back(text, _):
    return run(["iconv", "-f", "UTF-16", "-t", "UTF-8"], run(["iconv", "-f", "UTF-8", "-t", "UTF-16"], text))


def flowed_unaware(text, _):
    """A format=flowed mail as a writer sends it (lines longer than 72 broken after a run of spaces, which stays at
    the line's end as the soft break's mark; trailing spaces of a hard break removed; a line that begins with a
    space, '>' or 'From ' stuffed with a space), read as it is by a client that ignores format=flowed."""
    lines = []
    for line in text.decode().split("\n"):
        line = line.rstrip(" ")
        if line.startswith((" ", ">", "From ")):
            line = " " + line
        while len(line) > 72:
            # The last run of spaces that ends within 72 characters, else the first one at all.
            breaks = [match.end() for match in re.finditer(r"(?<=\S) +(?=\S)", line)]
            fitting = [end for end in breaks if end <= 72]
            if not breaks:
                break
            cut = fitting[-1] if fitting else breaks[0]
            lines.append(line[:cut])
            line = line[cut:]
        lines.append(line)
    return "\n".join(lines).encode()


def rewrapped(width):
    """Each paragraph's lines joined with one space, indentation and all, then filled again to the width: a run
    of spaces where a line breaks is dropped, and the first line keeps its indentation."""

    def rewrap(text, _):
        paragraphs = re.split(r"\n[ \t]*\n", text.decode())
        out = []
        for paragraph in paragraphs:
            joined = " ".join(paragraph.split("\n"))
            indent = re.match(r" *", joined).group()
            lines = []
            line = indent
            for gap, word in re.findall(r"( *)(\S+)", joined[len(indent) :]):
                if line.strip() and len(line) + len(gap) + len(word) > width:
                    lines.append(line)
                    line = word
                else:
                    line += (gap if line.strip() else "") + word
            lines.append(line)
            out.append("\n".join(lines))
        return "\n\n".join(out).encode()

    return rewrap


def edit_one(units, action, rng):
    """Deletes, swaps or duplicates one of the units (lines or paragraphs): False where there are too few."""
    if len(units) < 2:
        return False
    i, j = rng.sample(range(len(units)), 2)
    if action == "delete":
        del units[i]
    elif action == "swap":
        units[i], units[j] = units[j], units[i]
    else:
        units.insert(j, units[i])
    return True


def damaged(text, rng):
    """1 to 8 edits: lines and paragraphs deleted, swapped or duplicated, words moved."""
    lines = text.decode().split("\n")
    for _ in range(rng.randint(1, 8)):
        edit = rng.choice(["delete line", "swap lines", "duplicate line", "delete paragraph", "swap paragraphs",
                           "duplicate paragraph", "move word"])
        if edit.endswith("paragraph") or edit.endswith("paragraphs"):
            paragraphs = "\n".join(lines).split("\n\n")
            if edit_one(paragraphs, edit.split()[0], rng):
                lines = "\n\n".join(paragraphs).split("\n")
        elif edit == "move word":
            i, j = rng.randrange(len(lines)), rng.randrange(len(lines))
            words = list(re.finditer(r"\S+", lines[i]))
            if not words:
                continue
            taken = rng.choice(words)
            word = taken.group()
            lines[i] = lines[i][: taken.start()] + lines[i][taken.end() :]
            spaces = [match.start() for match in re.finditer(" ", lines[j])]
            at = rng.choice(spaces) if spaces else len(lines[j])
            lines[j] = lines[j][:at] + " " + word + lines[j][at:]
        else:
            edit_one(lines, edit.split()[0], rng)
    return "\n".join(lines).encode()


# A route: its group (what --only names), its row in the table, what it does to a text (a function of the text's
# bytes and a seeded random source, or the name of a reading of the browser's paste) and which hidden texts it
# takes: all, the licence texts, or those written with an integrity tag.
Route = collections.namedtuple("Route", "group row change takes")


def routes(quick):
    widths = (50, 75, 100) if quick else range(50, 101, 10)
    return [
        Route("paste", "paste: copied (Ctrl+C)", "copied", "all"),
        Route("paste", "paste: selection", "selection", "all"),
        Route("paste", "paste: innerText", "innerText", "all"),
        Route("greeting", "greeting before", prepend(GREETING), "all"),
        Route("greeting", "reply header before", prepend(REPLY_HEADER), "all"),
        Route("fold", "fold -s -w 80", through(["fold", "-s", "-w", "80"]), "all"),
        Route("flowed", "flowed, unaware", flowed_unaware, "all"),
        Route("fmt", "fmt -w 72", through(["fmt", "-w", "72"]), "all"),
        Route("fmt", "fmt -w 60", through(["fmt", "-w", "60"]), "all"),
    ] + [Route("indented", "licence rewrap 50-100", rewrapped(width), "licence") for width in widths] + [
        Route("indented", "licence fmt -w 50-100", through(["fmt", "-w", str(width)]), "licence") for width in widths
    ] + [
        Route("damage", "1-8 edits, tagged", damaged, "tagged"),
        Route("controls", "identity", lambda text, _: text, "all"),
        Route("controls", "CR LF (sed)", crlf, "all"),
        Route("controls", "quote > and back", quoted_and_back, "all"),
        Route("controls", "UTF-16 and back", utf16_and_back, "all"),
    ]


class Tool:
    def __init__(self, path, work):
        self.path = path
        self.key = work / "passphrase"
        self.key.write_text(PASSPHRASE)

    def secret(self, protected):
        return ["--passphrase-file", str(self.key)] if protected else []

    def hide(self, text, message_file):
        """Writes the hidden text; False where the message does not fit its cover."""
        result = subprocess.run([self.path, "add", *self.secret(text.protected), "--message-file", message_file,
                                 "-o", text.path, text.cover], capture_output=True)
        if result.returncode == 3:
            return False
        if result.returncode != 0:
            raise RuntimeError(f"add failed on {text.cover}: {result.stderr.decode(errors='replace')}")
        return True

    def info(self, text):
        return self.info_of(text.path, text.protected)[1]

    def info_of(self, path, protected):
        """info --json's exit status and its object, which it prints for a text without a message too."""
        result = subprocess.run([self.path, "info", "--json", *self.secret(protected), path], capture_output=True)
        return result.returncode, json.loads(result.stdout) if result.stdout else {}

    def outcome(self, reading):
        protected = reading.hidden.protected
        view = subprocess.run([self.path, "view", *self.secret(protected), reading.path], capture_output=True)
        status, info = self.info_of(reading.path, protected)
        read = view.stdout.decode(errors="replace").removesuffix("\n")
        if view.returncode == 0:
            if read != reading.hidden.message:
                kind = "wrong"
            else:
                kind = "repaired" if info.get("repaired") else "exact"
        elif view.returncode == 1:
            kind = "no message"
        elif view.returncode in (4, 5):
            kind = "refused"
        else:
            raise RuntimeError(f"view of {reading.path} exited {view.returncode}: {view.stderr.decode()}")
        return Outcome(kind, status != view.returncode, kind == "no message" and info.get("tagged", False), read)


@dataclasses.dataclass(frozen=True)
class Outcome:
    """How a reading went, by view's exit status and message and info --json's word on a repair."""

    kind: str
    info_differs: bool  # info exited otherwise than view
    tag_unread: bool  # no message, though info found a tag: damaged, not "no message"
    read: str


@dataclasses.dataclass(frozen=True)
class Hidden:
    cover: Path
    kind: str  # prose or licence
    message: str
    protected: bool
    path: Path


@dataclasses.dataclass(frozen=True)
class Reading:
    row: str
    hidden: Hidden
    path: Path


def hide_all(tool, work, covers):
    """Every message in every cover, plain and protected, where it fits; and those written with a tag."""
    for number, message in enumerate(MESSAGES):
        (work / f"message-{number}").write_text(message)
    folder = work / "hidden"
    folder.mkdir()
    tries = []
    for cover, kind in covers:
        for number, message in enumerate(MESSAGES):
            for protected in (False, True):
                name = f"{cover.name}-m{len(message)}-{'protected' if protected else 'plain'}.txt"
                tries.append((Hidden(cover, kind, message, protected, folder / name), work / f"message-{number}"))
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        fits = list(pool.map(lambda attempt: tool.hide(attempt[0], attempt[1]), tries))
        hidden = [attempt[0] for attempt, fit in zip(tries, fits) if fit]
        tagged = {text for text, info in zip(hidden, pool.map(tool.info, hidden)) if info["tagged"]}
    return len(tries), hidden, tagged


def pasted_in_browser(work, hidden):
    """Each hidden text through the browser, in one session: the folder of each reading of the paste."""
    paste_in = work / "paste-in"
    paste_in.mkdir()
    for text in hidden:
        (paste_in / text.path.name).write_bytes(text.path.read_bytes())
    pasted = work / "pasted"
    script = Path(__file__).with_name("transit_paste.mjs")
    if subprocess.run(["node", str(script), str(paste_in), str(pasted)]).returncode != 0:
        raise RuntimeError("the paste in the browser failed (its error is above)")
    return pasted


def print_table(rows, readings, outcomes):
    print(f"{'route':<26} {'kind':<9}" + "".join(f" {name:>10}" for name in OUTCOMES)
          + f" {'total':>6} {'read %':>6} {'info≠view':>9} {'tag, none':>9}")
    for row in rows:
        for protected in (False, True):
            counted = [outcome for reading, outcome in zip(readings, outcomes)
                       if reading.row == row and reading.hidden.protected == protected]
            if counted:
                read = sum(outcome.kind in ("exact", "repaired") for outcome in counted)
                print(f"{row:<26} {'protected' if protected else 'plain':<9}"
                      + "".join(f" {sum(outcome.kind == name for outcome in counted):>10}" for name in OUTCOMES)
                      + f" {len(counted):>6} {100 * read / len(counted):>6.1f}"
                      + f" {sum(outcome.info_differs for outcome in counted):>9}"
                      + f" {sum(outcome.tag_unread for outcome in counted):>9}")
    print("read %: exact or repaired; info≠view: info exited otherwise than view; tag, none: no message, though "
          "info --json found a tag")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--only")
    parser.add_argument("--keep", type=Path, help="a folder to copy each text read as a wrong message into")
    parser.add_argument("prose", nargs="+")
    parser.add_argument("--licences", nargs="*", default=[])
    options = parser.parse_args()
    work = options.work
    tool = Tool(options.tool, work)
    chosen = [route for route in routes(options.quick) if options.only in (None, route.group)]
    if not chosen:
        sys.exit(f"error: no route {options.only}; the routes are "
                 + ", ".join(dict.fromkeys(route.group for route in routes(False))))

    covers = [(Path(path), "prose") for path in options.prose] + [(Path(path), "licence") for path in options.licences]
    tried, hidden, tagged = hide_all(tool, work, covers)
    takes = {"all": lambda text: True, "licence": lambda text: text.kind == "licence",
             "tagged": lambda text: text in tagged}
    pasted = pasted_in_browser(work, hidden) if any(isinstance(route.change, str) for route in chosen) else None

    arrived = work / "arrived"
    arrived.mkdir()
    readings = []
    for number, (_, row, change, to) in enumerate(chosen):
        for text in filter(takes[to], hidden):
            for copy in range((12 if options.quick else 48) if change is damaged else 1):
                if isinstance(change, str):
                    out = pasted / change / text.path.name
                else:
                    out = arrived / f"{number}-{copy}-{text.path.name}"
                    # Seeded by what is changed, so that --only and --quick change the same text alike.
                    out.write_bytes(change(text.path.read_bytes(), random.Random(f"{row} {text.path.name} {copy}")))
                readings.append(Reading(row, text, out))
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        outcomes = list(pool.map(tool.outcome, readings))

    print(f"hidden texts: {len(hidden)} of {tried} (the rest too small for the message), {len(tagged)} with an "
          f"integrity tag; {len(readings)} readings", flush=True)
    print_table(dict.fromkeys(route.row for route in chosen), readings, outcomes)
    for reading, outcome in zip(readings, outcomes):
        if outcome.kind == "wrong":
            print(f"wrong: {reading.row}, {reading.path.name}: read {outcome.read!r}")
            if options.keep:
                options.keep.mkdir(parents=True, exist_ok=True)
                shutil.copy(reading.path, options.keep / f"{reading.row.replace(' ', '_')}-{reading.path.name}")


if __name__ == "__main__":
    try:
        main()
    except RuntimeError as error:
        sys.exit(f"error: {error}")
