#!/usr/bin/python3
"""A session of the Windows build held against tarvel_replay of a native build: the same edits give every
field, both labels and the focus the same, digit for digit.
   native_session.py window NATIVE SEPARATOR FOLDER LOG COMMAND...
        COMMAND runs the window's random session (tests/windows/WindowTest.cpp) with TARVEL_SESSION_LOG=LOG:
        LOG.in gets the edits that reached the window's rules, LOG.shown what the window showed after each
   native_session.py core NATIVE SEPARATOR FOLDER EDITS SEED COMMAND...
        EDITS random edits given to COMMAND, the Windows build's own tarvel_replay under Wine
FOLDER holds txt/. Prints how many edits were compared and how many differ; fails if any does.
"""
import os
import random
import re
import subprocess
import sys

# What a user can put into each input: at most its length, from the keys typed into it.
LIMITS = {"Text1": 3, "Text2": 4, "Text6": 2}
KEYS = "0123456789" * 3 + "..,- "


def replay(command, edits):
    run = subprocess.run(command, input="".join(line + "\n" for line in edits), capture_output=True, text=True,
                         encoding="utf-8", check=False)
    if run.returncode != 0:
        sys.exit(f"FAIL: {' '.join(command)} ended with status {run.returncode}: {run.stderr.strip()}")
    answers = run.stdout.replace("\r", "").splitlines()
    if len(answers) != len(edits):
        sys.exit(f"FAIL: {' '.join(command)} answered {len(answers)} lines to {len(edits)} edits")
    return answers


def readable(line):
    def text(match):
        value = match.group(2)
        return match.group(1) + "=" + ("" if value == "-" else bytes.fromhex(value).decode("utf-8", "replace"))
    return re.sub(r"(Text\d+)=(\S+)", text, line)


def compare(edits, windows, native):
    differ = [index for index, (a, b) in enumerate(zip(windows, native)) if a != b]
    for index in differ[:3]:
        print(f"FAIL: edit {index + 1} ({readable(edits[index])}):\n  Windows: {readable(windows[index])}\n"
              f"  native:  {readable(native[index])}")
    print(f"{len(edits)} edits, {len(differ)} differ from the native core")
    return 1 if differ or not edits else 0


def random_edits(count, seed):
    pick = random.Random(seed)
    edits = []
    for _ in range(count):
        if pick.random() < 0.1:
            edits.append("enter")
            continue
        field = pick.choice(sorted(LIMITS))
        text = "".join(pick.choice(KEYS) for _ in range(pick.randint(0, LIMITS[field])))
        edits.append(f"change {field} {text.encode().hex() or '-'}")
    return edits


def main(argv):
    if len(argv) >= 3 and not (os.path.isfile(argv[2]) and os.access(argv[2], os.X_OK)):
        sys.exit(f"FAIL: no native tarvel_replay to hold the session against ('{argv[2]}'): configure with "
                 "-DTARVEL_NATIVE_REPLAY=<native build>/tests/support/tarvel_replay")
    if len(argv) >= 7 and argv[1] == "window":
        native, separator, folder, log = argv[2:6]
        for written in (log + ".in", log + ".shown"):
            if os.path.exists(written):
                os.remove(written)
        session = subprocess.run(argv[6:], env=dict(os.environ, TARVEL_SESSION_LOG=log), check=False)
        if session.returncode != 0:
            sys.exit(f"FAIL: the window's session ended with status {session.returncode}")
        with open(log + ".in", encoding="utf-8") as calls, open(log + ".shown", encoding="utf-8") as shown:
            edits, windows = calls.read().splitlines(), shown.read().splitlines()
        if len(edits) != len(windows):
            sys.exit(f"FAIL: {len(edits)} edits but {len(windows)} states in {log}")
        answers = [re.sub(r" Step=\d+$", "", line) for line in replay([native, separator, folder], edits)]
        return compare(edits, windows, answers)
    if len(argv) >= 8 and argv[1] == "core":
        native, separator, folder, count, seed = argv[2:7]
        edits = random_edits(int(count), int(seed))
        return compare(edits, replay(argv[7:] + [separator, folder], edits), replay([native, separator, folder], edits))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
