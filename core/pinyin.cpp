#include "core/pinyin.h"

#include <QByteArray>

#include <iconv.h>
#include <algorithm>
#include <cerrno>

namespace {

// Level-1 characters (lead bytes B0 to D7) are ordered by pinyin, so each initial covers
// one run of codes; a run ends where the next begins. There are no runs for I, U and V.
struct LetterStart {
  unsigned code;
  char letter;
};

constexpr LetterStart kLevel1Starts[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr unsigned kLevel1Last = 0xD7FE;
// 参 sits among the C codes but is coded by its reading shen.
constexpr unsigned kCodeOfCan = 0xB2CE;

char level1Letter(unsigned code) {
  if (code == kCodeOfCan) return 'S';
  char letter = 0;
  for (const auto& start : kLevel1Starts) {
    if (code < start.code) break;
    letter = start.letter;
  }
  return letter;
}

// A UTF-8 to code page 936 converter per thread; iconv descriptors carry shift state and
// must not be shared between threads.
class Cp936Converter {
 public:
  Cp936Converter() {
    cd_ = iconv_open("CP936", "UTF-8");
    if (cd_ == invalid()) cd_ = iconv_open("GBK", "UTF-8");
  }
  ~Cp936Converter() {
    if (cd_ != invalid()) iconv_close(cd_);
  }
  Cp936Converter(const Cp936Converter&) = delete;
  Cp936Converter& operator=(const Cp936Converter&) = delete;

  // Characters the code page cannot hold are left out, so they give no letter.
  QByteArray convert(const QByteArray& utf8) {
    QByteArray out;
    if (cd_ == invalid() || utf8.isEmpty()) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // No character takes more bytes in code page 936 than in UTF-8.
    out.resize(utf8.size());
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &dst, &outLeft) != size_t(-1)) break;
      if (errno != EILSEQ) break;
      const size_t skip = std::min(utf8SequenceLength(static_cast<unsigned char>(*in)), inLeft);
      in += skip;
      inLeft -= skip;
    }
    out.resize(dst - out.data());
    return out;
  }

 private:
  // iconv_open's failure value is (iconv_t)-1.
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)

  static size_t utf8SequenceLength(unsigned char first) {
    if (first >= 0xF0) return 4;
    if (first >= 0xE0) return 3;
    if (first >= 0xC0) return 2;
    return 1;
  }

  iconv_t cd_;
};

QByteArray toCp936(const QString& text) {
  thread_local Cp936Converter converter;
  return converter.convert(text.toUtf8());
}

// The one single byte above ASCII that code page 936 has.
constexpr unsigned char kEuroByte = 0x80;

}  // namespace

std::optional<char> pyFirstLetter(unsigned char lead, unsigned char trail) {
  // GB2312 trail bytes run from A1 to FE; other trail bytes belong to GBK's additions.
  if (trail < 0xA1 || trail > 0xFE) return std::nullopt;
  if (lead >= 0xB0 && lead <= 0xD7) {
    const unsigned code = (unsigned(lead) << 8) | trail;
    if (code > kLevel1Last) return std::nullopt;
    return level1Letter(code);
  }
  if (lead >= 0xD8 && lead <= 0xF7) return pyLevel2Rows[lead - 0xD8][trail - 0xA1];
  return std::nullopt;
}

QString getPyCode(const QString& text) {
  const QByteArray bytes = toCp936(text);
  QString code;
  code.reserve(bytes.size());
  const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  qsizetype i = 0;
  while (i < bytes.size()) {
    const unsigned char b = byteAt(i);
    // Every byte from 81 up leads a two-byte character; those below A0 are GBK's own
    // characters and give no letter, like symbols.
    if (b > kEuroByte && i + 1 < bytes.size()) {
      if (const auto letter = pyFirstLetter(b, byteAt(i + 1))) code.append(QLatin1Char(*letter));
      i += 2;
      continue;
    }
    if (b < 0x80)
      code.append(b >= 'a' && b <= 'z' ? QChar(b - 'a' + 'A') : QChar(b));
    else if (b == kEuroByte)
      code.append(QChar(0x20AC));
    ++i;
  }
  return code;
}
