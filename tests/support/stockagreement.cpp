/*
 * Runs two queries over the books and writes a line of text for each row that disagrees. The first
 * works through the stock check under a fixed name of its own, the second compares each goods'
 * total with its stock rows.
 */
#include "tests/support/stockagreement.h"

#include <QStringList>

#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/stocktools/stockcheck.h"

using namespace Qt::StringLiterals;

QString stockLedgerDisagreements() {
  const QString checker = u"stockagreement"_s;
  stocktools::collectStockCheckRows({}, checker);
  QVariantMap params;
  QStringList lines;
  for (const posting::Row& r : posting::rows(stocktools::stockCheckStatement({}, checker, params), params))
    lines << u"stock %1@%2: %3/%4, ledger %5"_s.arg(posting::text(r[0]), posting::text(r[7]))
                 .arg(posting::num(r[5]))
                 .arg(posting::num(r[6]))
                 .arg(posting::num(r[11]));
  // A null total and a goods without stock rows both count as 0, so they agree with each other.
  // With g_kc 5 and stock rows of 2 and 2 the line ends "5, stock rows 4".
  for (const posting::Row& r : posting::rows(
           u"select g.g_sn, ifnull(g.g_kc, 0), ifnull((select sum(k.kc_sl) from jxc_kcsp k where k.g_sn = g.g_sn), 0) "
           "from jxc_goods g where g.g_sn <> '00000000' and ifnull(g.g_kc, 0) <> ifnull((select sum(k.kc_sl) "
           "from jxc_kcsp k where k.g_sn = g.g_sn), 0) order by g.g_sn"_s))
    lines << u"goods %1: %2, stock rows %3"_s.arg(posting::text(r[0])).arg(posting::num(r[1])).arg(posting::num(r[2]));
  execSql(u"delete from jxc_jxchz where a_name = :op"_s, {{u"op"_s, checker}});
  return lines.join(u'\n');
}
