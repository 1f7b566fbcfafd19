#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <iconv.h>

#include "core/pinyin.h"

namespace {

// The text of a run of code page 936 bytes, so tests can name characters by their codes.
QString fromCp936(const QByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};  // NOLINT(performance-no-int-to-ptr): iconv's failure value
  QByteArray out(bytes.size() * 2, '\0');
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = size_t(bytes.size());
  char* dst = out.data();
  size_t outLeft = size_t(out.size());
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == size_t(-1)) return {};
  out.resize(dst - out.data());
  return QString::fromUtf8(out);
}

QByteArray gb2312Row(unsigned char lead) {
  QByteArray bytes;
  for (int trail = 0xA1; trail <= 0xFE; ++trail) {
    bytes.append(char(lead));
    bytes.append(char(trail));
  }
  return bytes;
}

QString lettersOfRow(unsigned char lead) {
  QString row;
  for (int trail = 0xA1; trail <= 0xFE; ++trail) {
    const auto letter = pyFirstLetter(lead, static_cast<unsigned char>(trail));
    row.append(letter ? QChar(*letter) : QChar('?'));
  }
  return row;
}

struct CodeCase {
  const char* name;
  const char* code;
};

TEST(PinyinCode, NamesGiveTheInitialsOfTheirCharacters) {
  const CodeCase cases[] = {
      {"钢管", "GG"},
      {"不锈钢 304", "BXG 304"},
      {"参数", "SS"},
      {"abc", "ABC"},
      {"", ""},
      {"A4纸 (80g/m²)", "A4Z (80G/M)"},
      {"兀丌", "WJ"},                     // level-2 characters, row D8
      {"丨亻冫", "SDL"},                  // kept rows, where a dictionary reading would differ
      {"钢管，（304）【新】", "GG304X"},  // full-width punctuation adds nothing
      {"　钢·管→", "GG"},                 // ideographic space and symbols of rows A1 to A9
      {"αβあア", ""},                     // Greek and kana of rows A6, A4, A5
      {"钢😀管ｶ", "GG"},                   // what code page 936 cannot hold and is not Chinese adds nothing
      {"价格€5", "JG€5"},                 // the code page's one single-byte sign passes
      {"x\ty-z_1", "X\tY-Z_1"},
  };
  for (const auto& c : cases) EXPECT_EQ(getPyCode(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
}

// Chinese characters the table has no letter for, outside GB2312, take the initial of their
// reading; around them the table's letters and ASCII stay where they are.
TEST(PinyinCode, CharactersOutsideGb2312TakeTheInitialOfTheirReading) {
  const CodeCase cases[] = {
      {"王喆", "WZ"},       {"堃镕玥祎", "KRYY"}, {"朱镕基 3号", "ZRJ 3H"},
      {"鋼管丟乂", "GGDY"},  // GBK's own characters beside GB2312's
      {"𠀀钢", "HG"},        // a character beyond code page 936 altogether
      {"喆·", "Z"},          // a GB2312 symbol still adds nothing
  };
  for (const auto& c : cases) EXPECT_EQ(getPyCode(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
  // The table stays first where it differs from a dictionary's reading: 参 by shen.
  EXPECT_EQ(getPyCode(QString::fromUtf8("参喆")), "SZ");
}

TEST(PinyinLevel1, EachLetterRunBeginsAndEndsOnItsLetter) {
  // The first and the last character of each run of the level-1 table, A to Z.
  EXPECT_EQ(getPyCode(QString::fromUtf8("啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝")), "ABCDEFGHJKLMNOPQRSTWXYZ");
  EXPECT_EQ(getPyCode(QString::fromUtf8("澳怖错堕贰咐过祸骏阔络穆诺沤瀑群弱所唾误迅孕座")), "ABCDEFGHJKLMNOPQRSTWXYZ");
  // 参 alone among its C neighbours.
  EXPECT_EQ(getPyCode(QString::fromUtf8("餐参蚕")), "CSC");
}

TEST(PinyinFirstLetter, LetterOrNoneByCode) {
  struct ByteCase {
    unsigned char lead, trail;
    char letter;  // 0: none
  };
  const ByteCase cases[] = {
      {0xB0, 0xA1, 'A'}, {0xB0, 0xC4, 'A'}, {0xB0, 0xC5, 'B'}, {0xB2, 0xCE, 'S'}, {0xB9, 0xFE, 'H'}, {0xD7, 0xFE, 'Z'},
      {0xD8, 0xA1, 'C'}, {0xD8, 0xFE, 'G'}, {0xF7, 0xA1, 'A'}, {0xF7, 0xFE, 'Z'}, {0xA1, 0xA1, 0},   {0xA3, 0xAC, 0},
      {0xAF, 0xFE, 0},   {0xF8, 0xA1, 0},   {0xFE, 0xFE, 0},   {0x81, 0x47, 0},   {0xB1, 0x40, 0},   {0xE4, 0x93, 0},
      {0xD8, 0xA0, 0},   {0xD8, 0xFF, 0},   {0xB0, 0xA0, 0},
  };
  for (const auto& c : cases) {
    const auto letter = pyFirstLetter(c.lead, c.trail);
    const QString where = QString::asprintf("%02X%02X", c.lead, c.trail);
    if (c.letter)
      EXPECT_EQ(letter, std::optional<char>(c.letter)) << where.toStdString();
    else
      EXPECT_FALSE(letter.has_value()) << where.toStdString();
  }
}

TEST(PinyinLevel2, EveryCharacterGivesALetter) {
  QString expected;
  QString text;
  for (int lead = 0xD8; lead <= 0xF7; ++lead) {
    expected += QString::fromLatin1(pyLevel2Rows[lead - 0xD8]);
    text += fromCp936(gb2312Row(static_cast<unsigned char>(lead)));
  }
  ASSERT_EQ(text.size(), 3008);
  const QString code = getPyCode(text);
  ASSERT_EQ(code.size(), 3008);
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    EXPECT_TRUE(c >= 'A' && c <= 'Z' && c != 'I' && c != 'U' && c != 'V')
        << "character " << i << " gives " << QString(c).toStdString();
  }
  EXPECT_EQ(code, expected);
}

TEST(PinyinLevel2, KeptRowsComeOutExactly) {
  EXPECT_EQ(lettersOfRow(0xD8),
            "CJWGNSPGCGNESYPBTYYZDXYKYGTDJNMJQMBSGZSCYJSYYZPGKBZGYCYWYKGKLJSWKPJQHYZWDDZLSGMRYPYWWCCKZNKYDG");
  EXPECT_EQ(lettersOfRow(0xD9),
            "TTNJJEYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTBNCXJJJJZXDTTSQZYCDXXHGCKBPHFFSSYYBGMXLPBYLLLHLX");
  EXPECT_EQ(lettersOfRow(0xF7),
            "AQTGYLBXMMYGSZLDYDQMJJRGBJTKGDHGKBLQKBDMBYLXWCXYTTYBKMRTJZXQJBHLMHMJJZMQASLDCYXYQDLQCAFYWYXQHZ");
  // The same rows reached through the text of their characters.
  EXPECT_EQ(getPyCode(fromCp936(gb2312Row(0xD9))), lettersOfRow(0xD9));
}

}  // namespace
