#!/usr/bin/env python3
"""Writes core/pinyin_level2.cpp: the pinyin initial of every GB2312 level-2 character.

The readings come from the character dictionary that Debian's
golang-github-mozillazg-go-pinyin-dev ships (pinyin_dict.go, readings of a character listed
most common first). Each character takes the initial of its first reading, tone marks
stripped. Rows D8, D9 and F7 are the rows the shop's codes have always been made with; they
are kept letter for letter where the dictionary differs (mostly radicals, which the shop
codes by their stroke names, e.g. 亻 as D for dan ren).

    apt-get install golang-github-mozillazg-go-pinyin-dev
    python3 scripts/gen-pinyin-level2.py > core/pinyin_level2.cpp
"""
import re
import sys
import unicodedata

DICT = "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"

KEPT_ROWS = {
    0xD8: "CJWGNSPGCGNESYPBTYYZDXYKYGTDJNMJQMBSGZSCYJSYYZPGKBZGYCYWYKGKLJSWKPJQHYZWDDZLSGMRYPYWWCCKZNKYDG",
    0xD9: "TTNJJEYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTBNCXJJJJZXDTTSQZYCDXXHGCKBPHFFSSYYBGMXLPBYLLLHLX",
    0xF7: "AQTGYLBXMMYGSZLDYDQMJJRGBJTKGDHGKBLQKBDMBYLXWCXYTTYBKMRTJZXQJBHLMHMJJZMQASLDCYXYQDLQCAFYWYXQHZ",
}


def load_readings():
    text = open(DICT, encoding="utf-8").read()
    return {int(m.group(1), 16): m.group(2).split(",")
            for m in re.finditer(r'0x([0-9A-F]+): "([^"]*)"', text)}


def initial(reading):
    letter = unicodedata.normalize("NFD", reading)[0].upper()
    if not ("A" <= letter <= "Z"):
        raise ValueError(f"reading {reading!r} has no Latin initial")
    return letter


def dictionary_row(readings, lead):
    row = []
    for trail in range(0xA1, 0xFF):
        ch = bytes([lead, trail]).decode("gb2312")
        if ord(ch) not in readings:
            raise KeyError(f"{lead:02X}{trail:02X} {ch} has no reading")
        row.append(initial(readings[ord(ch)][0]))
    return "".join(row)


def main():
    readings = load_readings()
    out = sys.stdout
    out.write("// The pinyin initial of every GB2312 level-2 character (lead bytes D8 to F7, trail bytes\n"
              "// A1 to FE): one row of 94 letters per lead byte, the letter of trail t at t - 0xA1.\n"
              "// Made by scripts/gen-pinyin-level2.py from the character dictionary of Debian's\n"
              "// golang-github-mozillazg-go-pinyin-dev, each character taking the initial of its most\n"
              "// common (first listed) reading; rows D8, D9 and F7 are the shop's long-standing rows,\n"
              "// kept as they are. Regenerate rather than edit.\n"
              "#include \"core/pinyin.h\"\n\n"
              "const char pyLevel2Rows[32][95] = {\n")
    changed = 0
    for lead in range(0xD8, 0xF8):
        row = dictionary_row(readings, lead)
        if lead in KEPT_ROWS:
            kept = KEPT_ROWS[lead]
            changed += sum(a != b for a, b in zip(row, kept))
            row = kept
        out.write(f'    "{row}",  // {lead:02X}\n')
    out.write("};\n")
    print(f"kept rows differ from the dictionary in {changed} letters", file=sys.stderr)


if __name__ == "__main__":
    main()
