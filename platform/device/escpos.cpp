/*
 * Builds the byte stream of a receipt: each call on the job appends its commands and text to one
 * buffer, in the order the printer is to carry them out. Text is encoded run by run, by Qt where
 * it can and by iconv otherwise.
 */
#include "platform/device/escpos.h"

#include <QStringEncoder>

#include <iconv.h>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace qdev {

QByteArray toGb18030ByIconv(const QString& text) {
  iconv_t cd = iconv_open("GB18030", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text.toLatin1();
  QByteArray in = text.toUtf8();
  // Twice the UTF-8 size is enough: a character of two bytes there takes at most four in GB18030,
  // and one of three or four bytes also takes at most four.
  QByteArray out(in.size() * 2 + 8, '\0');
  char* src = in.data();
  size_t srcLeft = static_cast<size_t>(in.size());
  char* dst = out.data();
  size_t dstLeft = static_cast<size_t>(out.size());
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    // iconv has moved src and dst past what it converted, so after a character it can't encode the
    // loop goes on from there; on another error the text ends here.
    if (errno != EILSEQ || dstLeft == 0) break;
    // A character without a code: one "?" for its UTF-8 bytes.
    int skip = 1;
    while (skip < static_cast<int>(srcLeft) && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
    src += skip;
    srcLeft -= static_cast<size_t>(skip);
    *dst++ = '?';
    --dstLeft;
  }
  iconv_close(cd);
  out.truncate(static_cast<qsizetype>(out.size() - static_cast<qsizetype>(dstLeft)));
  return out;
}

QByteArray toGb18030(const QString& text) {
  QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) return toGb18030ByIconv(text);
  QByteArray bytes = encoder.encode(text);
  // After an encoding error the whole text is converted again, so that the missing character comes
  // out as "?".
  return encoder.hasError() ? toGb18030ByIconv(text) : bytes;
}

int printedColumns(const QString& text) {
  int columns = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A surrogate pair is one character of two columns; counted by halves it would take four.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      columns += 2;
      ++i;
    } else {
      columns += c.unicode() < 0x80 ? 1 : 2;
    }
  }
  return columns;
}

// The length is given because the bytes hold a NUL, at which a plain literal would end.
QByteArray escPosDrawerPulse() { return QByteArray("\x1B\x70\x00\x80\x80", 5); }

EscPosJob::EscPosJob() : bytes_("\x1B\x40\x1C\x26", 4) {}

void EscPosJob::line(const EscPosLine& line) {
  if (line.tall) bytes_ += QByteArray("\x1D\x21\x01", 3);
  for (const EscPosRun& run : line.runs) {
    if (run.bold) bytes_ += QByteArray("\x1B\x45\x01", 3);
    bytes_ += toGb18030(run.text);
    if (run.bold) bytes_ += QByteArray("\x1B\x45\x00", 3);
  }
  bytes_ += '\n';
  // Height and bold are switched off again here and after each run, so neither carries over to the
  // next line.
  if (line.tall) bytes_ += QByteArray("\x1D\x21\x00", 3);
}

void EscPosJob::cut() { bytes_ += QByteArray("\x1D\x56\x42\x00", 4); }

void EscPosJob::pulse() { bytes_ += escPosDrawerPulse(); }

}  // namespace qdev
