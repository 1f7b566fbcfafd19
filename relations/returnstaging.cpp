/*
 * Finds the loan a return is made against and works out the return's lines in jxc_khjhsptmp, where
 * a_name keeps the operators' rows apart. loanToReturn reads the head, stageReturn replaces the
 * operator's rows, and the other two functions renumber or delete those rows. Head and lines test
 * the same jh_flag and jh_status, so a loan without a head here gives no lines either.
 */
#include "relations/returnstaging.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// The condition on the loan line l of the loan or the one line (:key).
QString returnedLines(bool oneLine) { return oneLine ? u"l.id = :key"_s : u"l.gl_djh = :key"_s; }

}  // namespace

ReturnedLoan loanToReturn(bool oneLine, const QString& key) {
  qdb::Query q(&F_DataModule->ADOConn);
  // With oneLine the key is a line id, which the subquery turns into its loan number; both forms
  // name it :key, so one binding serves.
  openQuery(q,
            u"select h.gl_djh, h.jh_rq, h.kh_sn, k.kh_name, h.ck_sn, c.ck_name from jxc_khjh h "
            "left join jxc_khxx k on k.kh_sn = h.kh_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
            "where h.jh_flag = 'jh' and h.jh_status = 1 and h.gl_djh = %1 limit 1"_s.arg(
                oneLine ? u"(select gl_djh from jxc_khjhsp where id = :key)"_s : u":key"_s),
            {{u"key"_s, key}});
  ReturnedLoan loan;
  if (!q.eof())
    loan = {q.field(0).asText(), q.field(1).asText(), q.field(2).asText(),
            q.field(3).asText(), q.field(4).asText(), q.field(5).asText()};
  q.close();
  return loan;
}

void stageReturn(bool oneLine, const QString& key, const QString& returnNo, double days) {
  // The delete and the insert are committed together, after both have run.
  qdb::Transaction tx(F_DataModule->ADOConn);
  clearStagedReturn();
  // Example: jh_sl 10, jh_hhsl 3 and jh_xssl 2 give s = 5; jh_yj 100 less jh_yj2 30 gives
  // remaining = 70. With jh_zj 2 and 4 days the rent is 2 * 4 * 5 = 40 and jh_thyj 30; with 8 days
  // the rent is 80 and jh_thyj stops at 0. id2 keeps the loan line's id.
  execSql(
      u"insert into jxc_khjhsptmp (gl_djh, jh_sl, g_sn, jh_dj, jh_zj, jh_kmmc, gl_djh2, a_name, jh_flag, jh_hhsl, "
      "jh_sl2, jh_zje, jh_xssl, jh_yj, jh_ts, jh_zzj, jh_thyj, id2, jh_yj2) "
      "select :n, jh_sl, g_sn, jh_dj, jh_zj, jh_kmmc, gl_djh2, :op, '还货', s, s, s * jh_dj, 0, remaining, :days, "
      "jh_zj * :days * s, case when remaining - jh_zj * :days * s < 0 then 0 else remaining - jh_zj * :days * s end, "
      "id, jh_yj2 from (select l.id, l.g_sn, l.jh_sl, "
      "l.jh_dj, ifnull(l.jh_zj, 0) as jh_zj, l.jh_kmmc, l.gl_djh2, ifnull(l.jh_yj2, 0) as jh_yj2, "
      "ifnull(l.jh_sl, 0) - ifnull(l.jh_hhsl, 0) - ifnull(l.jh_xssl, 0) as s, ifnull(l.jh_yj, 0) - "
      "ifnull(l.jh_yj2, 0) as remaining from jxc_khjhsp l join jxc_khjh h on h.gl_djh = l.gl_djh and "
      "h.jh_flag = 'jh' and h.jh_status = 1 where %1) l where s > 0 order by id"_s.arg(returnedLines(oneLine)),
      {{u"n"_s, returnNo}, {u"op"_s, curOperatorName}, {u"days"_s, days}, {u"key"_s, key}});
  tx.commit();
}

void renumberStagedReturn(const QString& returnNo) {
  execSql(u"update jxc_khjhsptmp set gl_djh = :n where a_name = :op"_s,
          {{u"n"_s, returnNo}, {u"op"_s, curOperatorName}});
}

void clearStagedReturn() { execSql(u"delete from jxc_khjhsptmp where a_name = :op"_s, {{u"op"_s, curOperatorName}}); }

}  // namespace relations
