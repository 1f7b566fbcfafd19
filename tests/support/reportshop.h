#pragma once
// The generated shop of the reports' row checks: 100 goods in 3 warehouses, 40 customers and 40
// suppliers, 2,500 ledger rows over 2023 and 2024 (bench/shopgen), their purchases and sales
// with headers and lines, and
// what the reports read beside them:
//   - ledger rows of every other kind copied from a few receipts and sales (returns both ways,
//     stocktakings, transfers, losses and overflows, splits and bundles, goods lent and given
//     back, sales of negative quantities) and price differences on the goods "00000000";
//   - a fifth of the sales still owing, the purchases' payable and the sales' receivable rows
//     (four fifths paid), and a second salesman 张三, paid by profit, on the sales of odd days;
//   - the sales of the shop's till warehouse 门店仓库 (100003) rung up as till tickets under
//     three cashiers, a third of them a member's;
//   - each warehouse's stock row of every month.
// A view's rows are checked against those the reports gave before their statements were made
// cheaper: the count and a digest of the rows' text; a view whose rows differ writes its text to
// a file that the failure names.
#include <QString>

#include "tests/support/formtest.h"

namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}

class ReportShopTest : public FormTest {
 protected:
  void SetUp() override;

  // The last day of the ledger (2024-12-31), the first of its month and of the year up to it.
  static QDate lastDay();
  static QDate monthStart();
  static QDate yearStart();

  // The rows of the query as one text: its column names, then a line per row of its cells
  // joined by "|", numbers to six decimals without trailing zeros, a null as "∅".
  static QString rowsText(const qdb::Query& query);
  // What a view showed: its rows' count and the digest of their text (the first 16 hex digits of
  // its SHA-1).
  struct Shown {
    int rows = -2;  // -2: a view never seen
    const char* digest = "";
  };
  // Checks the view's rows against what it showed.
  static void expectRows(const QString& view, const qdb::Query& query, const Shown& shown);
  static void expectRows(const QString& view, const qui::DataGrid& grid, const Shown& shown);
  // The same of a view's text (figures that no grid shows) against its digest alone.
  static void expectText(const QString& view, const QString& text, const Shown& shown);
};
