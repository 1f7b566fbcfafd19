#pragma once
#include <QByteArray>
#include <QString>

namespace qreport {

// The CJK fonts draw several characters with one glyph (a radical and its ideograph, 户 and
// 戶, 〈 and 〈, ・ and ·), and the PDF writer names each glyph's text by the lowest character
// that maps to it: 户 and 页 were copied out of our PDFs as 戶 and ⻚. This puts the printed
// characters back into the text maps (ToUnicode CMaps) of a PDF, in place: a code that names
// a character the document did not print, while it printed one that shares the code's glyph,
// is rewritten to that one; without such a character, a radical becomes its ideograph. Every
// code keeps its four hex digits, so no offset in the file moves. Other bytes are left alone.
void restoreTextInTextMaps(QByteArray& pdf, const QString& printed = {});

// The ideograph a radical shares its glyph with, or 0 when none.
char16_t ideographOfRadical(char16_t radical);

}  // namespace qreport
