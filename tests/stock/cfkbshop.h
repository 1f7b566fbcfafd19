#pragma once
// The shop of the split and bundle tests: goods A (10 at 3), B (5 at 4) and K (2 at 12) in
// 主仓库, each with its opening ledger row, the month rows of April made, and the handler 小李.
// Each case runs over both kinds: the split of one K into two A and one B, and its mirror, the
// bundle of two A and one B into one K entered at 12.
#include <QString>

#include "tests/stock/stockshop.h"

class TF_Cfkb;

struct AssemblyCase {
  int kind;  // the form's kind: 0 split, 1 bundle
  const char* name;
  QString prefix;                 // "CF"
  QString header, lines, column;  // "jxc_cfd", "jxc_cfsp", "cf"
};

inline const AssemblyCase kSplit{
    0, "Split", QStringLiteral("CF"), QStringLiteral("jxc_cfd"), QStringLiteral("jxc_cfsp"), QStringLiteral("cf")};
inline const AssemblyCase kBundle{
    1, "Bundle", QStringLiteral("KB"), QStringLiteral("jxc_kbd"), QStringLiteral("jxc_kbsp"), QStringLiteral("kb")};

class CfkbShopTest : public StockFormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  const AssemblyCase& kind() const { return case_; }
  bool isSplit() const { return kind().kind == 0; }

  // A line through the kind's picker and line dialog: the goods chosen, its quantity typed,
  // the cost the dialog proposes checked and kept. Queued for the picker that opens next.
  void expectPickedLines(const QList<std::tuple<QString, double, double>>& lines);
  // The document of the case on its entry tab: K with its lines A × 2 and B × 1, the bundle's
  // K at 12, on step 2; returns the number shown.
  QString enterDocument(TF_Cfkb& form);
  // Every stock, goods, ledger, month and expense row, as text.
  static QString snapshot();
  // A pending document of the case written as another program would: the header goods, one
  // line of A, and the numbers given.
  void writePending(const QString& number, const QString& goods, double lineQty);

  AssemblyCase case_ = kSplit;
};

// The cases run over both kinds.
class CfkbTest : public CfkbShopTest, public ::testing::WithParamInterface<AssemblyCase> {
 protected:
  void SetUp() override {
    case_ = GetParam();
    CfkbShopTest::SetUp();
  }
};

inline void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }
