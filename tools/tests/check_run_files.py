#!/usr/bin/env python3
"""The run files' JSON Schema against the files and the program.

  check_run_files.py SCHEMA TOOL LESSON...

The schema is a valid 2020-12 schema; every lesson meets it, has a note in
Spanish and in English and runs in tolvane-ga; the files tolvane-ga --save-settings writes meet it;
and documents that break it one rule at a time are refused by the schema
and by tolvane-ga alike, while documents it accepts are accepted by both.
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message, file=sys.stderr)


def main():
    schema_path, tool, lessons = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    def tool_status(args):
        return subprocess.run([tool] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=120)

    if not lessons:
        fail("no lessons given")
    for lesson in lessons:
        with open(lesson, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            fail(f"{lesson}: {error.message}")
        note = document.get("note")
        if not note:
            fail(f"{lesson}: no note for the students")
        elif not isinstance(note, dict) or not note.get("es") or not note.get("en"):
            fail(f"{lesson}: the note is not in both of the program's languages")
        run = tool_status(["--settings", lesson])
        if run.returncode != 0:
            fail(f"{lesson}: tolvane-ga --settings ended with {run.returncode}: {run.stderr.decode()}")

    with tempfile.TemporaryDirectory() as scratch:
        # What the program writes meets the schema.
        written = [
            [],
            ["--seed", "18446744073709551615", "--selection", "rank:1.25", "--elitism", "5", "--population", "100",
             "--length", "10", "--recombination", "uniform", "--coding", "gray", "--scaling", "--min", "-1e308",
             "--max", "5e-324", "--crossover", "1", "--mutation", "0", "--generations", "2147483646",
             "--formula", "x*sin(10*pi*x)+1", "--note", "Línea 1\n\"Línea 2\"\t" + "ñ" * 9000],
            ["--selection", "tournament:7", "--population", "7", "--seed", "0"],
            ["--settings", lessons[0] if lessons else "", "--population", "8"],
        ]
        for k, args in enumerate(written):
            path = os.path.join(scratch, f"written-{k}.tolvane")
            run = tool_status(args + ["--save-settings", path])
            if run.returncode != 0:
                fail(f"--save-settings {args}: ended with {run.returncode}: {run.stderr.decode()}")
                continue
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
            for error in validator.iter_errors(document):
                fail(f"written with {args[:6]}: {error.message}")

        # One rule broken at a time: both refuse; the rules kept: both accept.
        refused = [
            {"populaton": 6},
            {"population": 0},
            {"population": 101},
            {"population": 6.5},
            {"population": "6"},
            {"length": 11},
            {"crossover": 1.5},
            {"mutation": -0.1},
            {"generations": 2147483647},
            {"scaling": "yes"},
            {"seed": -1},
            {"seed": 18446744073709551616},
            {"min": "0"},
            {"max": None},
            {"formula": ""},
            {"formula": "x" * 256},
            {"selection": "best"},
            {"selection": "tournament:x"},
            {"selection": "rank:"},
            {"elitism": 100},
            {"recombination": "two point"},
            {"coding": "Gray"},
            {"note": "a" * 10001},
            {"note": {}},
            {"note": {"Español": "Hola."}},
            {"note": {"es_ES": "Hola."}},
            {"note": {"e": "Hola."}},
            {"note": {"es": 5}},
            {"note": {"es": "a" * 10001}},
            {"note": ["Hola."]},
            [],
        ]
        accepted = [
            {},
            {"population": 1e2, "length": 4.0},
            {"selection": "tournament"},
            {"selection": "rank"},
            {"selection": "rank:2"},
            {"selection": "tournament:100", "population": 100},
            {"min": 1e150, "max": -1e-300},
            {"note": "ñ" * 10000},
            {"note": {"es": "Hola.", "en": "Hello.", "pt-BR": "Olá.", "zh-Hant-TW": "你好"}},
            {"note": {"en": "ñ" * 10000}},
            {"seed": 18446744073709551615},
        ]
        for k, document in enumerate(refused + accepted):
            path = os.path.join(scratch, f"case-{k}.tolvane")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(document, f, ensure_ascii=False)
            should_pass = k >= len(refused)
            shown = json.dumps(document, ensure_ascii=False)[:60]
            if validator.is_valid(document) != should_pass:
                fail(f"the schema {'refuses' if should_pass else 'accepts'} {shown}")
            run = tool_status(["--settings", path, "--generations", "0"])
            if (run.returncode != 2) != should_pass or run.returncode not in (0, 2):
                fail(f"tolvane-ga --settings {'refuses' if should_pass else 'accepts'} {shown}: "
                     f"{run.returncode} {run.stderr.decode()}")

    if failures:
        sys.exit(1)
    print(f"run files: {len(lessons)} lessons, the schema and tolvane-ga agree")


if __name__ == "__main__":
    main()
