/*
 * Builds the statements of the journal's lists as SQL text with a map of bound values and runs
 * nothing itself. The builders share rowsOf, which writes the condition and fills the map in one
 * pass, so the two halves of a JournalStatement belong together.
 */
#include "finance/xjyhqueries.h"

#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

const QString kListColumns =
    u"id, xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_kmmc, ghs_name, u_name, a_name, xj_note, xj_chk"_s;

// The rows of the state in the period, the account and the keyword.
QString rowsOf(const QString& state, const JournalFilter& f, QVariantMap& params) {
  params.insert(u"from"_s, f.from);
  params.insert(u"to"_s, f.to);
  QString where = u"xj_chk = '%1' and xj_rq >= :from and xj_rq <= :to"_s.arg(state);
  if (!f.account.isEmpty()) {
    where += u" and xj_kmmc = :account"_s;
    params.insert(u"account"_s, f.account);
  }
  if (!f.key.isEmpty())
    where += u" and "_s +
             queries::containsEither({u"gl_djh"_s, u"xj_dlx"_s, u"ghs_name"_s, u"xj_note"_s}, u"key"_s, f.key, params);
  return where;
}

}  // namespace

JournalStatement pendingRows(const JournalFilter& f) {
  JournalStatement s;
  s.sql = u"select %1 from jxc_xjyh where %2 order by id desc"_s.arg(kListColumns, rowsOf(u"0"_s, f, s.params));
  return s;
}

JournalStatement auditedRows(const JournalFilter& f) {
  JournalStatement s;
  s.sql = u"select %1 from jxc_xjyh where %2 order by xj_kmmc, xj_rq, id"_s.arg(kListColumns,
                                                                                rowsOf(u"1"_s, f, s.params));
  return s;
}

JournalStatement accountTotals(const JournalFilter& f) {
  JournalStatement s;
  // The movement covers the filtered rows, while the balance is looked up separately and ignores
  // the period's start. With +100 leaving 500 on the 3rd and -30 leaving 470 on the 5th, a period
  // of both days gives sfje 70 and ljje 470. On equal dates the higher id counts as the later row.
  s.sql =
      u"select m.xj_kmmc, m.sfje, (select b.xj_ljje from jxc_xjyh b where b.xj_kmmc = m.xj_kmmc and "
      "b.xj_chk = '1' and b.xj_rq <= :to order by b.xj_rq desc, b.id desc limit 1) as ljje "
      "from (select xj_kmmc, sum(xj_je) as sfje from jxc_xjyh where %1 group by xj_kmmc) m "
      "order by m.xj_kmmc"_s.arg(rowsOf(u"1"_s, f, s.params));
  return s;
}

}  // namespace finance
