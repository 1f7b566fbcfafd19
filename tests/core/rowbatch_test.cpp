#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "tests/core/posting_shop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

using RowBatchTest = PostingShopTest;

// A document's stock moves written in batches leave the stock rows as the same moves written one
// by one: over more rows than one statement writes, with goods numbers that differ only in case
// (one stock row for both, each move seeing the one before), rows made anew and fractions that
// round at every move.
TEST_F(RowBatchTest, BatchedStockMovesWriteWhatMovesOneByOneWrite) {
  for (const QString& w : {u"A"_s, u"B"_s})
    for (int i = 0; i < 40; ++i)
      execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_zsl, kc_xssl) values (:g, :w, :q, 2, :q, 0)"_s,
              {{u"g"_s, u"G%1"_s.arg(i)}, {u"w"_s, w}, {u"q"_s, 0.1 * i}});
  struct Move {
    QString goods;
    double physical, book, sold, cost;
  };
  QList<Move> moves;
  for (int i = 0; i < 75; ++i) moves << Move{u"G%1"_s.arg(i % 60), 1.0 / (i + 3), 0.7 * i, i % 3 * 0.125, 1.5 + i};
  moves << Move{u"g7"_s, 2.345, 1.005, 0, 9} << Move{u"G7"_s, -0.015, 3, 1, 9} << Move{u"new"_s, 4, 4, 0, 3.3};

  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    posting::StockMoves batched;
    for (const Move& m : moves) batched.add(u"A"_s, m.goods, m.physical, m.book, m.sold, m.cost);
    batched.send();
    for (const Move& m : moves) posting::moveStock(u"B"_s, m.goods, m.physical, m.book, m.sold, m.cost);
    tx.commit();
  }
  const QString rowsOf =
      u"select upper(g_sn), kc_sl, kc_zsl, kc_xssl, kc_cbj from jxc_kcsp where ck_sn=:w "
      u"order by upper(g_sn)"_s;
  EXPECT_EQ(tableText(rowsOf, {{u"w"_s, u"A"_s}}), tableText(rowsOf, {{u"w"_s, u"B"_s}}));
  EXPECT_EQ(number(u"select count(*) from jxc_kcsp where ck_sn='A'"_s), 61);
  EXPECT_EQ(number(u"select count(*) from jxc_kcsp where ck_sn='A' and g_sn in ('G7', 'g7')"_s), 1);
}

// A list of rows of bound values reads back as bound, typed, nulls included.
TEST_F(RowBatchTest, ListOfRowsOfValuesReadsBackAsBound) {
  using enum qdb::ValueType;
  const QString list = posting::dialect().rowsOfValues({Id, Real, Text, Integer}, 3, 1, u"r"_s);
  qdb::Statement st(posting::db(), u"select c1, c2, c3, c4 from "_s + list + u" order by c1"_s);
  const QVariantList values{3, 0.25, u"Ab"_s, 7, 1, QVariant(), u"x"_s, 0, 2, -1.5, QVariant(), 2};
  for (int p = 0; p < values.size(); ++p) {
    const QVariant& v = values[p];
    if (v.isNull())
      st.bindNull(p + 1);
    else if (v.typeId() == QMetaType::QString)
      st.bindText(p + 1, v.toString());
    else if (v.typeId() == QMetaType::Double)
      st.bindReal(p + 1, v.toDouble());
    else
      st.bindInteger(p + 1, v.toLongLong());
  }
  QStringList read;
  while (st.step())
    read << u"%1|%2|%3|%4"_s.arg(st.columnInteger(0))
                .arg(st.isNull(1) ? u"null"_s : QString::number(st.columnNumber(1)))
                .arg(st.isNull(2) ? u"null"_s : st.column(2).toString())
                .arg(st.columnInteger(3));
  EXPECT_EQ(read, (QStringList{u"1|null|x|0"_s, u"2|-1.5|null|2"_s, u"3|0.25|Ab|7"_s}));
}

}  // namespace
