/*
 * Builds the SQL text and bound parameters for three lists over jxc_yyfy without running anything.
 * One shared condition builder covers state, period, type and department, so the detail list and
 * the sums select audited records by the same rules.
 */
#include "finance/fyjsrqueries.h"

#include "core/dbo.h"

using namespace Qt::StringLiterals;

namespace finance {

namespace {

const QString kRecordColumns =
    u"y.id, y.gl_djh, y.fy_rq, y.fy_je, d.de_name, y.fy_kmmc, y.fy_lx, u.u_name, y.a_name, y.fy_note, y.fy_flag, "
    "y.fy_sc"_s;
const QString kRecordTables = u"jxc_yyfy y join jxc_user u on u.u_sn = y.u_sn join jxc_dept d on d.de_sn = y.de_sn"_s;

// The records of the state in the period, the type and the department.
QString recordsOf(const QString& state, const ExpenseFilter& f, QVariantMap& params) {
  // Fills params while it returns the condition, so a caller must keep both together. Both period
  // bounds are inclusive.
  params.insert(u"from"_s, f.from);
  params.insert(u"to"_s, f.to);
  QString where = u"y.fy_chk = '%1' and y.fy_rq >= :from and y.fy_rq <= :to"_s.arg(state);
  // State '0' is pending and '1' audited. Only audited rows are narrowed to flags '1' and '2';
  // pending rows come with any flag.
  if (state == u"1"_s) where += u" and y.fy_flag in ('1', '2')"_s;
  if (!f.type.isEmpty()) {
    // A record names its type as it was stored: only the records of exactly that name.
    where += u" and "_s + sqlDialect().exactEqual(u"y.fy_lx"_s, u":type"_s);
    params.insert(u"type"_s, f.type);
  }
  if (!f.deptSn.isEmpty()) {
    where += u" and y.de_sn = :dept"_s;
    params.insert(u"dept"_s, f.deptSn);
  }
  return where;
}

}  // namespace

JournalStatement pendingRecords(const ExpenseFilter& f) {
  JournalStatement s;
  s.sql = u"select %1 from %2 where %3 order by y.id"_s.arg(kRecordColumns, kRecordTables,
                                                            recordsOf(u"0"_s, f, s.params));
  return s;
}

JournalStatement auditedRecords(const ExpenseFilter& f) {
  JournalStatement s;
  s.sql = u"select %1 from %2 where %3 order by y.id desc"_s.arg(kRecordColumns, kRecordTables,
                                                                 recordsOf(u"1"_s, f, s.params));
  return s;
}

JournalStatement recordTotals(const ExpenseFilter& f) {
  JournalStatement s;
  // Types are matched by name, departments by de_sn. Grouping by ids keeps two departments of the
  // same name on separate rows.
  s.sql =
      u"select d.de_name, t.fy_lx, sum(y.fy_je) as fyje, t.fy_note from jxc_yyfy y "
      "join jxc_fylx t on %1 join jxc_dept d on d.de_sn = y.de_sn "
      "where %2 group by t.id, d.id order by t.id, d.id"_s.arg(sqlDialect().exactEqual(u"t.fy_lx"_s, u"y.fy_lx"_s),
                                                               recordsOf(u"1"_s, f, s.params));
  return s;
}

}  // namespace finance
