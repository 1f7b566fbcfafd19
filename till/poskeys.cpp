/*
 * Translates a till key between three forms: the Qt event, the integer code stored in jxc_gnb and
 * the name shown to the cashier. An event becomes a code through one of two tables, chosen by the
 * keypad modifier; a code becomes a name through a third. The last two functions look a till
 * function up by gn_name and give its key as a code or as a name. The tables are built at first
 * use and don't change afterwards. Code 0 and the empty name both mean "no key", so callers must
 * test for them before comparing.
 */
#include "till/poskeys.h"

#include <QHash>
#include <QKeyEvent>

#include "core/dbo.h"

using namespace Qt::StringLiterals;

namespace till {

// The order is a contract: the till window matches its captions, its stored key codes and its
// dispatch enum to this list by position, so an entry moved here must move there too. The names
// are Chinese text and are read back as UTF-8.
const QList<PosFunction>& posFunctions() {
  static const QList<PosFunction> functions{
      {"付款结账", "fk", "tfk"},         {"修改折扣", "xgzk", "txgzk"}, {"修改数量", "xgsl", "txgsl"},
      {"删除当前", "sc", "tsc"},         {"删除全部", "qq", "tqq"},     {"选择会员", "xzhy", "txzhy"},
      {"打开钱箱", "qx", "tqx"},         {"挂单", "gd", "tgd"},         {"解挂", "jg", "tjg"},
      {"锁定屏幕", "lockit", "tlockit"}, {"浏览图片", "lltp", "tlltp"}, {"设为赠品", "swzp", "tswzp"},
  };
  return functions;
}

namespace {

// Qt key -> stored code, for keys off the keypad; a shifted character counts as its key.
const QHash<int, int>& mainKeyCodes() {
  static const QHash<int, int> codes = [] {
    QHash<int, int> c{
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
        // The shifted digits of a US keyboard are their digit keys.
        {Qt::Key_Exclam, 49},
        {Qt::Key_At, 50},
        {Qt::Key_NumberSign, 51},
        {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},
        {Qt::Key_AsciiCircum, 54},
        {Qt::Key_Ampersand, 55},
        {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57},
        {Qt::Key_ParenRight, 48},
    };
    // F1 to F24 run on from 112: F5 is k = 4 and gives 116, the value of kPayKeyCode.
    for (int k = 0; k < 24; ++k) c.insert(Qt::Key_F1 + k, 112 + k);
    // The 7 key gives 55, the same as Key_Ampersand above, so Shift doesn't change the code.
    for (int d = 0; d <= 9; ++d) c.insert(Qt::Key_0 + d, 48 + d);
    for (int l = 0; l < 26; ++l) c.insert(Qt::Key_A + l, 65 + l);
    return c;
  }();
  return codes;
}

// Qt key -> stored code, for the keypad's keys.
const QHash<int, int>& keypadCodes() {
  // Separate from the main table because the same Qt key has another code here: Key_Plus is 107 on
  // the keypad but 187 beside it.
  static const QHash<int, int> codes = [] {
    QHash<int, int> c{
        {Qt::Key_Asterisk, 106},
        {Qt::Key_Plus, 107},
        {Qt::Key_Minus, 109},
        {Qt::Key_Period, 110},
        {Qt::Key_Slash, 111},
        {Qt::Key_Enter, 13},
        {Qt::Key_Return, 13},
        // Keypad keys with Num Lock off move the cursor: their own codes.
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    // Keypad 5 gives 101, while the 5 of the main row gives 53.
    for (int d = 0; d <= 9; ++d) c.insert(Qt::Key_0 + d, 96 + d);
    return c;
  }();
  return codes;
}

}  // namespace

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Without the keypad modifier a key counts as a main key; one in neither table falls through to
  // 0.
  const QHash<int, int>& table = (modifiers & Qt::KeypadModifier) ? keypadCodes() : mainKeyCodes();
  return table.value(qtKey, 0);
}

int keyCodeOf(const QKeyEvent& event) { return keyCodeOf(event.key(), event.modifiers()); }

}  // namespace till

QString posKeyName(int code) {
  static const QHash<int, QString> names = [] {
    QHash<int, QString> n{
        {32, u"Space"_s}, {33, u"Page Up"_s}, {34, u"Page Down"_s}, {35, u"End"_s}, {36, u"Home"_s}, {37, u"←"_s},
        {39, u"→"_s},     {45, u"Insert"_s},  {46, u"Delete"_s},    {107, u"+"_s},  {109, u"-"_s},   {111, u"/"_s},
        {186, u";"_s},    {187, u"="_s},      {188, u","_s},        {189, u"-"_s},  {191, u"/"_s},   {192, u"`"_s},
        {219, u"["_s},    {220, u"\\"_s},     {221, u"]"_s},        {222, u"'"_s},
    };
    // 111 + 5 = 116 is named F5. F13 to F24 have codes but no name here.
    for (int k = 1; k <= 12; ++k) n.insert(111 + k, u"F"_s + QString::number(k));
    return n;
  }();
  return names.value(code);
}

int storedKeyCode(const QString& functionName) {
  // With several rows for one function the lowest id wins; a missing row or text that is no number
  // becomes 0.
  return queryValue(u"select gn_jz from jxc_gnb where gn_name = :n order by id limit 1"_s, {{u"n"_s, functionName}})
      .toInt();
}

QString posFunctionKey(const QString& functionName) {
  const QString code = queryValue(u"select gn_jz from jxc_gnb where gn_name = :n order by id limit 1"_s,
                                  {{u"n"_s, functionName}});
  // A stored code without a name also gives an empty string, so an empty result doesn't prove that
  // the row is missing.
  return code.isEmpty() ? QString() : posKeyName(code.toInt());
}
