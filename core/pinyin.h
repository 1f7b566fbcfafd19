#pragma once

#include <QString>

#include <optional>

// Pinyin short codes: the upper-case initials of the pinyin of a name, by which operators
// find goods, classes, partners, warehouses and staff. Stored in the *_jm columns.

// The short code of a text: each Chinese character of GB2312 gives the initial of its
// pinyin from the table below, ASCII passes through, everything is upper-cased. A Chinese
// character outside GB2312 (喆, 堃, the characters only GBK or Unicode encode) gives the
// initial of ICU's reading of it. Symbols (full-width punctuation, rows A1 to AF) and other
// characters that are not Chinese add nothing.
QString getPyCode(const QString& text);

// The pinyin initial of one code page 936 character given by its lead and trail byte, or
// none when it is not a GB2312 Chinese character.
std::optional<char> pyFirstLetter(unsigned char lead, unsigned char trail);

// Initials of the level-2 characters, which GB2312 orders by radical rather than by
// pinyin: row r (lead byte 0xD8 + r) holds the letter of trail byte t at t - 0xA1.
extern const char pyLevel2Rows[32][95];
