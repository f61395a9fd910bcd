#!/usr/bin/env python3
"""An Italian author meets no English: the tool, run as an author runs it under
LANG=it_IT.UTF-8, on a scenario of its own with the everyday mistakes, prints
no line that holds an English word. Every command's help, the whole format
reference, check (plain, --verbose, --times, --documents), package, compile,
dump's and the usage errors are read; a line is English when one of its words
(outside quotes, paths, options, codes and names in capitals) is a common
English word that Italian has not.

Usage: italian_everywhere.py SCENARIO_EXE
"""
import json
import os
import re
import subprocess
import sys
import tempfile

EXE = os.path.abspath(sys.argv[1])
ENV = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_MESSAGES")}
ENV["LC_ALL"] = "it_IT.UTF-8"
ENV["LANG"] = "it_IT.UTF-8"

# English words that no Italian sentence of the tool holds.
ENGLISH = set("""
the is are of with from this that which its has have was were been should would must cannot
does doesn't isn't can't don't and for by an at to not or into after before than when where there
here line lines cell cells value values field fields station stations signal signals slowdown
tunnel tunnels gradient gradients curves error errors warning warnings read reads written
wrote missing found expected given print write compiles none only every each
other same also more less above below between beyond under over first last next previous
how what why one two three four none yes true false usage options option command commands help
""".split())

QUOTED = re.compile(r"'[^']*'|\"[^\"]*\"|`[^`]*`|«[^»]*»")


def english_words(line):
    text = QUOTED.sub(" ", line)
    text = text.replace("standard error", " ")  # the stream's name
    text = re.sub(r"^\s*- \w+:", " ", text)  # a JSON key named in a list
    words = []
    for token in text.split():
        if token.startswith("-") or any(c in token for c in "/\\_=|"):
            continue
        if re.search(r"\.(txt|json|dat|sim|svg)\b", token):
            continue
        for word in re.findall(r"[A-Za-zÀ-ÿ']+", token):
            if word.isupper() and len(word) > 1:
                continue  # a name in capitals: FILE, DIR, a station
            if "-" in token.strip(".,;:()[]"):
                continue  # a code: missing-comma
            w = word.lower().strip("'")
            if w in ENGLISH:
                words.append(w)
    return words


def run(args, cwd):
    """The exit status, then standard output and standard error as one text."""
    done = subprocess.run([EXE] + args, cwd=cwd, env=ENV, capture_output=True, timeout=120)
    out, err = done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")
    run.last_output = out
    return done.returncode, out + err


def write(path, text):
    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(text)


def read(path):
    with open(path, encoding="cp1252") as f:
        return f.read()


# The author's mistakes: (file, the text as `new` writes it, the mistake).
RUN, LINE = "Prova_101-.txt", "Prova_linea.txt"
MISTAKES = [
    (RUN, "segnale,    5000,   1,", "segnale,    5000   1,"),
    (RUN, "8, 6, 0, ARRIVO", "8.7, 0, ARRIVO"),
    (RUN, "[rallentamenti]\n", "[rallentamenti]\nrallentamento,   2000,    100,  300, 0,  1,  0\n"),
    (RUN, "[segnali]\n", "[segnali]\nsegnale,    5000,   1, 4, 1,  0, 0,    0,  0,0,0, 0\n"),
    (RUN, "stazione,    5800", "stazzione,    5800"),
    (RUN, "8, 6, 0, ARRIVO", "7, 50, 0, ARRIVO"),
    (RUN, "stazione,    5800", "stazione,    5825"),
    (RUN, "stazione,    5800", "stazione,    6500"),
    (RUN, "sabbia,    300", "sabbia,    300, 5"),
    (RUN, "velocita,    4000,    60", "velocita,    4000,    0"),
    (RUN, "[stazioni]\n", "[stazioni]\nstazione,    300,  4,  600,  0, 0, 0,  1,1,0,  4,1,1,    1,   8, 1, 0, TROPPO\n"),
    (RUN, "numero vetture,    3\n", ""),
    (LINE, "pendenza,  1000,  10", "pendenza,  1000,  95"),
    (LINE, "curvas5,  4000,  400", "curvas5,  4000,  5"),
    (LINE, "progressiva chilometrica uno,    0,    0,    0", "progressiva chilometrica uno,    25,    0,    0"),
    (LINE, "montagna,  3000,  3500,  12", "montagna,  3500,  3000,  12"),
    (LINE, "pendenza,  4000,  0", "Pendenza,  4000,  0"),
    (LINE, "lunghezza percorso,    6000", "lunghezza percorso,    2000000"),
    (LINE, "[fine]", ""),
]


def json_messages(status_and_text):
    """The words of a JSON report, one a line: every "message" and "description"
    string in it (keys, codes and numbers are the same in both languages)."""
    status, text = status_and_text
    found = []

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key in ("message", "description") and isinstance(value, str):
                    found.append(value)
                else:
                    walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    try:
        walk(json.loads(run.last_output))
    except ValueError:
        found.append(text)
    return status, "\n".join(found)


def main():
    failures = []
    seen = 0

    def look(what, status_and_text):
        nonlocal seen
        _, text = status_and_text
        for line in text.splitlines():
            if not line.strip():
                continue
            seen += 1
            found = english_words(line)
            if found:
                failures.append(f"{what}: {line.strip()}   [{', '.join(sorted(set(found)))}]")

    with tempfile.TemporaryDirectory() as work:
        base = os.path.join(work, "base")
        look("new", run(["new", "Prova", "101", base], work))
        line0, run0 = read(os.path.join(base, LINE)), read(os.path.join(base, RUN))

        # Help: the tool's and every command's.
        _, english_help = run(["--lang", "en", "--help"], work)
        commands = re.findall(r"^  (\w+)\s", english_help.split("Commands:")[-1], re.M) if "Commands:" in english_help else []
        look("--help", run(["--help"], work))
        for c in commands:
            look(f"{c} --help", run([c, "--help"], work))

        # The format reference, whole.
        code, listing = run(["--lang", "en", "format"], work)
        look("format", run(["format"], work))
        keywords = sorted(set(re.findall(r"^(\S[^\n]*?)  \((?:line|run) description", listing, re.M)))
        if len(keywords) < 20:
            failures.append(f"only {len(keywords)} keywords found in the format reference")
        for k in keywords:
            look(f"format {k}", run(["format", k], work))
        look("format tunnel", run(["format", "tunnel"], work))
        look("format nothing", run(["format", "nessunaparola"], work))

        # The clean scenario, its package and its documents.
        look("check", run(["check", base, "--times"], work))
        out = os.path.join(work, "out")
        look("package", run(["package", base, "--out", out], work))
        look("check --documents", run(["check", base, "--documents", out], work))
        look("compile", run(["compile", base, "--out", out], work))
        docs = [f for f in os.listdir(out) if f.endswith("_scheda_treno.txt")]
        if docs:
            card = os.path.join(out, docs[0])
            text = read(card)
            write(card, text.replace("8.06", "8.07", 1))
            look("check --documents (edited)", run(["check", base, "--documents", out], work))

        # Every mistake, one at a time.
        for i, (name, before, after) in enumerate(MISTAKES):
            folder = os.path.join(work, f"mistake{i}")
            os.makedirs(folder)
            write(os.path.join(folder, LINE), line0)
            write(os.path.join(folder, RUN), run0)
            path = os.path.join(folder, name)
            text = read(path)
            if before not in text:
                failures.append(f"fixture: '{before}' is not in {name} as new writes it")
                continue
            write(path, text.replace(before, after, 1))
            look(f"mistake {i} check", run(["check", folder, "--verbose"], work))
            look(f"mistake {i} check --json", json_messages(run(["check", folder, "--json"], work)))
        empty = os.path.join(work, "empty")
        os.makedirs(empty)
        write(os.path.join(empty, LINE), line0)
        write(os.path.join(empty, RUN), "")
        look("empty run check", run(["check", empty], work))

        # Usage errors.
        for args in (["check"], ["check", "--line"], ["check", base, "--strange"], ["nothing"], [],
                     ["check", os.path.join(work, "absent")], ["new", "Prova"], ["view", "--port", "x"]):
            look(" ".join(["scenario"] + args), run(args, work))

    if seen < 200:
        failures.append(f"only {seen} lines read: the tool printed less than expected")
    for f in failures:
        print(f)
    print(f"{seen} lines read, {len(failures)} with English")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
