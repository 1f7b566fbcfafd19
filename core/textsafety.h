#pragma once
// Shaping of text that operators type before it is stored: ASCII punctuation is replaced by
// its full-width or typographic form, "^" and "`" are removed. This changes what is stored,
// so every form that stores free text or names passes it through one of these.
#include <QString>

// For free text (notes, addresses): every replaced character, the dot, brackets, plus,
// minus and slash among them.
QString safeText(const QString& text);
// For names, codes and numbers: the dot, brackets, plus, minus and slash are kept.
QString safeName(const QString& text);
