#pragma once
#include <QByteArray>

namespace qreport {

// The CJK fonts draw a radical (U+2E80..U+2FDF) and the ideograph it looks like with one glyph,
// and the PDF writer names each glyph's text by the lowest character that maps to it: 页, 一
// and 行 were copied out of our PDFs as the radicals ⻚, ⼀ and ⾏. This puts the ideographs
// back into the text maps (ToUnicode CMaps) of a PDF, in place: every code keeps its four hex
// digits, so no offset in the file moves. Other bytes are left alone.
void restoreIdeographsInTextMaps(QByteArray& pdf);

// The ideograph a radical shares its glyph with, or 0 when none.
char16_t ideographOfRadical(char16_t radical);

}  // namespace qreport
