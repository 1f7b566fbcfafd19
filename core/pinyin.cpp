#include "core/pinyin.h"

#include <QByteArray>
#include <QList>

#include <iconv.h>
#include <unicode/uscript.h>
#include <unicode/utrans.h>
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

// Stands, in the converted bytes, for a character code page 936 cannot hold.
constexpr unsigned char kUnencodedByte = 0xFF;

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

  // Each character the code page cannot hold becomes the byte FF, which no code page 936
  // character uses, so the bytes still count the text's characters.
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
      // The skipped sequence took at least one byte of the room, so there is room for its mark.
      *dst++ = char(kUnencodedByte);
      --outLeft;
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

bool isGb2312(unsigned char lead, unsigned char trail) {
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// ICU's reading of Chinese characters in plain Latin letters, one per thread (a
// transliterator must not be used by two threads at once), for the characters outside GB2312
// that the table has no letter for: 喆 堃 镕 and the characters only GBK or Unicode encode.
class HanReading {
 public:
  HanReading() {
    UErrorCode status = U_ZERO_ERROR;
    static const UChar kId[] = u"Han-Latin; Latin-ASCII";
    transliterator_ = utrans_openU(kId, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
    if (U_FAILURE(status)) transliterator_ = nullptr;
  }
  ~HanReading() {
    if (transliterator_) utrans_close(transliterator_);
  }
  HanReading(const HanReading&) = delete;
  HanReading& operator=(const HanReading&) = delete;

  // The upper-case initial of the character's reading; none where ICU cannot read it.
  std::optional<char> initial(char32_t character) {
    if (!transliterator_) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UChar text[32] = {};
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, character);
    int32_t limit = length;
    utrans_transUChars(transliterator_, text, &length, int32_t(std::size(text)) - 1, 0, &limit, &status);
    if (U_FAILURE(status) || length == 0) return std::nullopt;
    const UChar first = text[0];
    if (first >= u'a' && first <= u'z') return char(first - u'a' + 'A');
    if (first >= u'A' && first <= u'Z') return char(first);
    return std::nullopt;
  }

 private:
  UTransliterator* transliterator_ = nullptr;
};

// The initial of a Chinese character's reading; none for any other character. The
// transliterator, whose rules take a tenth of a second to build, is made for the first
// Chinese character a thread meets.
std::optional<char> hanInitial(char32_t character) {
  UErrorCode status = U_ZERO_ERROR;
  if (uscript_getScript(UChar32(character), &status) != USCRIPT_HAN || U_FAILURE(status)) return std::nullopt;
  thread_local HanReading reading;
  return reading.initial(character);
}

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
  // Each code page character is one character of the text: the characters themselves are
  // read only for one the table has no letter for.
  QList<uint> characters;
  const auto readingOf = [&](qsizetype n) -> std::optional<char> {
    if (characters.isEmpty()) characters = text.toUcs4();
    return n < characters.size() ? hanInitial(char32_t(characters[n])) : std::nullopt;
  };
  qsizetype i = 0;
  for (qsizetype n = 0; i < bytes.size(); ++n) {
    const unsigned char b = byteAt(i);
    std::optional<char> letter;
    if (b == kUnencodedByte) {
      letter = readingOf(n);
      ++i;
    } else if (b > kEuroByte && i + 1 < bytes.size()) {
      // Every byte from 81 up leads a two-byte character. The table answers for GB2312, whose
      // symbols give no letter; a character outside it (GBK's own) is read by ICU.
      const unsigned char trail = byteAt(i + 1);
      letter = pyFirstLetter(b, trail);
      if (!letter && !isGb2312(b, trail)) letter = readingOf(n);
      i += 2;
    } else {
      if (b < 0x80)
        code.append(b >= 'a' && b <= 'z' ? QChar(b - 'a' + 'A') : QChar(b));
      else if (b == kEuroByte)
        code.append(QChar(0x20AC));
      ++i;
    }
    if (letter) code.append(QLatin1Char(*letter));
  }
  return code;
}
