#!/usr/bin/env python3
"""Checks docs/glossary.md against the tree: every form class `TF_…` defined in a tracked source
outside tests/ has a row, in the section of its folder, naming the file that defines it; every
table of core/schema/ has a row in the section of the schema file that defines it; and no row
names a class or table that is gone. Prints each finding and fails when there is one."""

import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GLOSSARY = "docs/glossary.md"

# A class definition, its base clause or body following (a declaration `class TF_X;` is none).
CLASS_DEFINITION = re.compile(r"^[ \t]*class[ \t]+(TF_\w+)\s*(?:final\s*)?[:{]", re.M)
TABLE_DEFINITION = re.compile(r"TableDef\s+def\s*\{\s*\"(jxc_\w+)\"")


def tracked(*patterns):
    out = subprocess.run(["git", "ls-files", "-z", *patterns], cwd=ROOT, check=True, capture_output=True).stdout
    return [name for name in out.decode().split("\0") if name]


def defined(files, pattern):
    """Name -> the files that define it."""
    found = {}
    for name in files:
        text = (ROOT / name).read_text(encoding="utf-8")
        for match in pattern.finditer(text):
            found.setdefault(match.group(1), []).append(name)
    return found


def glossary_rows():
    """(part, section heading, names of the first cell, second cell, line number) per table row."""
    part = section = ""
    for number, line in enumerate((ROOT / GLOSSARY).read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("## "):
            part, section = line[3:].strip(), ""
        elif line.startswith("### "):
            section = line[4:].strip()
        elif line.startswith("| `") and section:
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            names = re.findall(r"`((?:TF|jxc)_\w+)`", cells[0])
            yield part, section, names, cells[1] if len(cells) > 1 else "", number


def check():
    findings = []
    sources = [name for name in tracked("*.h", "*.cpp") if not name.startswith("tests/")]
    classes = defined(sources, CLASS_DEFINITION)
    tables = defined(tracked("core/schema/*.cpp"), TABLE_DEFINITION)
    for kind, found in (("class", classes), ("table", tables)):
        for name, files in sorted(found.items()):
            if len(files) > 1:
                findings.append(f"{kind} {name} is defined in more than one file: {', '.join(files)}")

    listed = {}
    for part, section, names, file_cell, number in glossary_rows():
        for name in names:
            where = f"{GLOSSARY}:{number}"
            if name in listed:
                findings.append(f"{where}: {name} has a row already at line {listed[name]}")
                continue
            listed[name] = number
            if part == "Form classes" and name.startswith("TF_"):
                files = classes.get(name)
                if not files:
                    findings.append(f"{where}: class {name} is in the glossary but not in the tree")
                    continue
                named = file_cell.split()[0] if file_cell else ""
                if named != files[0]:
                    findings.append(f"{where}: class {name} is defined in {files[0]}, the row names {named or 'no file'}")
                folders = re.findall(r"[\w/]+/", section)
                if not any(files[0].startswith(folder) for folder in folders):
                    findings.append(f"{where}: class {name} of {files[0]} stands in the section \"{section}\"")
            elif part == "Tables" and name.startswith("jxc_"):
                files = tables.get(name)
                if not files:
                    findings.append(f"{where}: table {name} is in the glossary but not in core/schema/")
                    continue
                if not section.endswith(files[0]):
                    findings.append(f"{where}: table {name} is defined in {files[0]}, not in the section \"{section}\"")

    for name, files in sorted(classes.items()):
        if name not in listed:
            findings.append(f"class {name} ({files[0]}) is missing from {GLOSSARY}")
    for name, files in sorted(tables.items()):
        if name not in listed:
            findings.append(f"table {name} ({files[0]}) is missing from {GLOSSARY}")
    return findings, len(classes), len(tables)


def main():
    findings, class_count, table_count = check()
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"{GLOSSARY} does not follow the tree: {len(findings)} finding(s).", file=sys.stderr)
        return 1
    print(f"{GLOSSARY} names every form class ({class_count}) and every table ({table_count}) where they are.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
