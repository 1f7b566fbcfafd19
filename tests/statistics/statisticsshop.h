#pragma once
// The small shop of the statistics tests, on 20 April 2024: two warehouses, 主仓库 (100001)
// and 配件仓库 (100002); the classes 饮料 (1001) with 果汁 (100101) under it, and 默认类别
// (1000); the goods 可乐 and 橙汁 of those drinks classes and 毛巾 of the default one. Its
// documents are written audited, as their forms leave them, and posted by the engine, so the
// ledger holds what the postings write; the tests work their figures out by hand.
#include <ostream>

#include "tests/support/formtest.h"

class QChartView;
namespace qdb {
class Query;
}

// Texts in the failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class StatisticsTest : public FormTest {
 public:
  struct Line {
    QString goods;
    double qty = 0;
    double price = 0;
    double cost = 0;  // sales and customer returns: the cost the form filled in
  };

 protected:
  static inline const QString kMain = QStringLiteral("100001");
  static inline const QString kParts = QStringLiteral("100002");
  static inline const QString kCola = QStringLiteral("10000001");
  static inline const QString kTowel = QStringLiteral("10000002");
  static inline const QString kJuice = QStringLiteral("10000003");

  void SetUp() override;
  void TearDown() override;

  // Opening stock as 期初建账 books it, dated the day.
  static void openingStock(const QString& date, const QString& goods, const QString& warehouse, double qty,
                           double cost);
  static void receipt(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines);
  static void sale(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines);
  static void saleReturn(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines);
  static void transfer(const QString& no, const QString& date, const QString& from, const QString& to,
                       const QList<Line>& lines);
  static void loss(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines);
  // A stocktaking of the counted quantities against the stock now, at the warehouse cost.
  static void stocktake(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& counted);

  // The shop of most tests: 可乐 20 at 2.00 opened in 主仓库 on 1 March, then in April a
  // receipt of 10 at 2.60 (4th), a sale of 4 at 5.00 (8th), a return of 1 (10th) and a
  // transfer of 5 to 配件仓库 (12th); 毛巾 3 at 6.00 opened on 1 March without movement since.
  static void fillShop();

  // The shipped layouts of these names laid into this program folder's report/.
  void layReports(const QStringList& files) const;
  // What the previews show from now until the test ends: each layout's file name and its text
  // as printed to PDF.
  struct Prints {
    QStringList layouts, texts;
  };
  void capturePrints(Prints& prints) const;

  // The rows of the query, each its columns joined by "|", numbers in their shortest form.
  static QStringList rows(const qdb::Query& q, const QStringList& columns);
  // The values of the chart's bars or slices, by their names, as "name=value".
  static QStringList chartPoints(const QChartView* chart);

  // One value of a ledger row or line, as text.
  static QString cell(const QString& sql, const QVariantMap& params = {}) { return queryValue(sql, params); }
};
