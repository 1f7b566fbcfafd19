/*
 * Runs samples through safeText and safeName; both widen or drop punctuation, but a name keeps its
 * dot, plus, minus, slash and parentheses.
 */
#include <gtest/gtest.h>

#include "core/textsafety.h"

namespace {

TEST(TextSafety, ReplacesPunctuationAsTextOrName) {
  struct Case {
    const char* input;
    const char* text;
    const char* name;
  };
  // The caret and the backtick vanish in both forms, so x^y`z becomes xyz.
  for (const Case& c : {
           Case{"a-b/c (1)", "a－b／c （1）", "a-b/c (1)"},
           Case{"it's 100%", "it‘s 100％", "it‘s 100％"},
           Case{"x^y`z", "xyz", "xyz"},
           Case{"'?.%!$&,()+-/@^~`\"", "‘？．％！￥＆，（）＋－／＠～“", "‘？.％！￥＆，()+-/＠～“"},
           Case{"A*#1 钢管", "A*#1 钢管", "A*#1 钢管"},
           Case{"v1.2", "v1．2", "v1.2"},
       }) {
    EXPECT_EQ(safeText(QString::fromUtf8(c.input)), QString::fromUtf8(c.text)) << c.input;
    EXPECT_EQ(safeName(QString::fromUtf8(c.input)), QString::fromUtf8(c.name)) << c.input;
  }
}

}  // namespace
