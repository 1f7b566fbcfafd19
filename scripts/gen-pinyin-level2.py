#!/usr/bin/env python3
"""Writes core/pinyin_level2.cpp: the pinyin initial of every GB2312 level-2 character.

The readings come from two dictionaries packaged in Debian: the character dictionary of
golang-github-mozillazg-go-pinyin-dev (pinyin_dict.go, readings of a character listed most
common first) and the Unihan readings of unicode-data (kMandarin, the customary reading;
kXHC1983, the modern Chinese dictionary; kTGHZ2013, the general standard list; kHanyuPinyin,
the large character dictionary). Each dictionary gives the initial of its first reading,
tone marks stripped, and a character takes the initial most of them agree on; where no
initial has a majority, the go-pinyin reading stands. Rows D8, D9 and F7 are the rows the shop's codes have always been made with; they
are kept letter for letter where the dictionary differs (mostly radicals, which the shop
codes by their stroke names, e.g. 亻 as D for dan ren).

    apt-get install golang-github-mozillazg-go-pinyin-dev unicode-data
    python3 scripts/gen-pinyin-level2.py > core/pinyin_level2.cpp
"""
import bz2
import collections
import re
import sys
import unicodedata

DICT = "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"
UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
UNIHAN_FIELDS = ("kMandarin", "kXHC1983", "kTGHZ2013", "kHanyuPinyin")

KEPT_ROWS = {
    0xD8: "CJWGNSPGCGNESYPBTYYZDXYKYGTDJNMJQMBSGZSCYJSYYZPGKBZGYCYWYKGKLJSWKPJQHYZWDDZLSGMRYPYWWCCKZNKYDG",
    0xD9: "TTNJJEYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTBNCXJJJJZXDTTSQZYCDXXHGCKBPHFFSSYYBGMXLPBYLLLHLX",
    0xF7: "AQTGYLBXMMYGSZLDYDQMJJRGBJTKGDHGKBLQKBDMBYLXWCXYTTYBKMRTJZXQJBHLMHMJJZMQASLDCYXYQDLQCAFYWYXQHZ",
}


def load_readings():
    text = open(DICT, encoding="utf-8").read()
    return {int(m.group(1), 16): m.group(2).split(",")
            for m in re.finditer(r'0x([0-9A-F]+): "([^"]*)"', text)}


def load_unihan():
    """code point -> {field: first reading} for the Unihan fields used."""
    readings = collections.defaultdict(dict)
    with bz2.open(UNIHAN, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in UNIHAN_FIELDS:
                continue
            first = value.split()[0]
            if ":" in first:  # "21010.020:zì,zi": the entry's readings follow the colon
                first = first.split(":", 1)[1].split(",")[0]
            readings[int(code[2:], 16)][field] = first
    return readings


def agreed_initial(primary, others):
    """The initial most dictionaries agree on; the primary dictionary's on a tie."""
    votes = collections.Counter([primary] + others)
    best = max(votes.values())
    if votes[primary] == best:
        return primary
    leaders = [letter for letter, n in votes.items() if n == best]
    return leaders[0] if len(leaders) == 1 else primary


def initial(reading):
    letter = unicodedata.normalize("NFD", reading)[0].upper()
    if not ("A" <= letter <= "Z"):
        raise ValueError(f"reading {reading!r} has no Latin initial")
    return letter


def dictionary_row(readings, unihan, lead, changes):
    row = []
    for trail in range(0xA1, 0xFF):
        ch = bytes([lead, trail]).decode("gb2312")
        if ord(ch) not in readings:
            raise KeyError(f"{lead:02X}{trail:02X} {ch} has no reading")
        primary = initial(readings[ord(ch)][0])
        others = [initial(r) for r in unihan.get(ord(ch), {}).values()]
        letter = agreed_initial(primary, others)
        if letter != primary:
            changes.append(f"{lead:02X}{trail:02X} {ch}: {primary} -> {letter}")
        row.append(letter)
    return "".join(row)


def main():
    readings = load_readings()
    unihan = load_unihan()
    changes = []
    out = sys.stdout
    out.write("// The pinyin initial of every GB2312 level-2 character (lead bytes D8 to F7, trail bytes\n"
              "// A1 to FE): one row of 94 letters per lead byte, the letter of trail t at t - 0xA1.\n"
              "// Made by scripts/gen-pinyin-level2.py from two dictionaries packaged in Debian (the\n"
              "// go-pinyin character dictionary and the Unihan readings), each character taking the\n"
              "// initial of the first reading that most of them agree on; rows D8, D9 and F7 are the\n"
              "// shop's long-standing rows, kept as they are. Regenerate rather than edit.\n"
              "#include \"core/pinyin.h\"\n\n"
              "const char pyLevel2Rows[32][95] = {\n")
    changed = 0
    for lead in range(0xD8, 0xF8):
        row = dictionary_row(readings, unihan, lead, changes if lead not in KEPT_ROWS else [])
        if lead in KEPT_ROWS:
            kept = KEPT_ROWS[lead]
            changed += sum(a != b for a, b in zip(row, kept))
            row = kept
        out.write(f'    "{row}",  // {lead:02X}\n')
    out.write("};\n")
    print(f"kept rows differ from the dictionaries in {changed} letters", file=sys.stderr)
    print(f"{len(changes)} letters follow the other dictionaries:", file=sys.stderr)
    for change in changes:
        print("  " + change, file=sys.stderr)


if __name__ == "__main__":
    main()
