/*
 * Builds the statements behind the transfer's query tab and opens them in the data module's
 * queries. The list functions take the where text and its parameters from conditions() and join
 * them with the shared column and join texts. The table aliases a, c, e, d, s and g tie these
 * pieces together, so they must stay the same in all of them. The lines of one document are opened
 * by its number alone, without the criteria.
 */
#include "stock/kcdbqueries.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "stock/kcdbrules.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

const QString kHeaderColumns =
    u"a.gl_djh, a.db_dbrq, c.ck_name as dcck, e.ck_name as drck, d.u_name, a.a_name, a.db_checker, a.db_chkrq, "
    "a.db_note"_s;

// The header a with source c, target e and handler d.
const QString kHeaderJoins =
    u"left join jxc_ckxx c on c.ck_sn = a.ck_out left join jxc_ckxx e on e.ck_sn = a.ck_in "
    "left join jxc_user d on d.u_sn = a.u_sn"_s;

// The audited transfers of the period the criteria and the operator's warehouses let through.
QString conditions(const TransferCriteria& c, QVariantMap& p) {
  // The upper bound ends in 23:59:59, so a transfer made at 15:30 on the last day is still
  // included.
  QString where = u" where a.db_status = 1 and a.db_dbrq >= :from and a.db_dbrq <= :to"_s;
  p.insert(u"from"_s, c.from);
  p.insert(u"to"_s, c.to);
  // Only the source warehouse c is tested, not the target. ck_asn must end each entry with a
  // comma: "3,12," becomes ",3,12,", which contains ",12,", while operator 2 is not found in it. A
  // null ck_asn matches nobody. Role "100001" skips the test.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    where += u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  const auto equal = [&](const QString& column, const QString& param, const QString& key) {
    if (key.isEmpty()) return;
    where += u" and a.%1 = :%2"_s.arg(column, param);
    // Bound only when its condition was added, so text and parameters stay in step.
    p.insert(param, key);
  };
  equal(u"ck_out"_s, u"out"_s, c.filter.sourceSn);
  equal(u"ck_in"_s, u"in"_s, c.filter.targetSn);
  equal(u"u_sn"_s, u"u"_s, c.filter.handlerSn);
  return where;
}

// The lines s of those transfers with their goods g.
const QString kLinesOfTransfers =
    u" from jxc_dbsp s join jxc_kcdbd a on a.gl_djh = s.gl_djh left join jxc_goods g on g.g_sn = s.g_sn "_s +
    kHeaderJoins;

}  // namespace

QString transferLineColumns() {
  return u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.db_dj, s.db_sj, s.db_sl, "
         "s.db_zje, s.a_name, g.g_jm, g.g_pjjj"_s;
}

void openAuditedTransfers(const TransferCriteria& c) {
  QVariantMap p;
  const QString where = conditions(c, p);
  openQuery(F_DataModule->Q_Dbdjb,
            u"select "_s + kHeaderColumns + u", a.ck_out, a.ck_in, a.u_sn, a.id from jxc_kcdbd a "_s + kHeaderJoins +
                where + u" order by a.gl_djh desc"_s,
            p);
}

void openAuditedTransferLines(const QString& docNo) {
  docs::openDocumentLines(F_DataModule->Q_Dbdjb1, transferKind(), transferLineColumns(), docNo);
}

void openTransferSummary(const TransferCriteria& c) {
  QVariantMap p;
  const QString where = conditions(c, p);
  // The lines of a group share one goods number, so max() merely picks the goods' common value;
  // lines of 3 and 5 give an sl of 8.
  openQuery(F_DataModule->Q_Dbhzb,
            u"select s.g_sn, max(g.g_name) as g_name, max(g.dw_name) as dw_name, sum(s.db_sl) as sl, "
            "max(g.gg_name) as gg_name, max(g.color_name) as color_name, max(g.g_bz) as g_bz, "
            "sum(s.db_zje) as zje, max(g.g_sccs) as g_sccs"_s +
                kLinesOfTransfers + where + u" group by s.g_sn order by s.g_sn"_s,
            p);
}

void openTransfersOfGoods(const TransferCriteria& c, const QString& goodsSn) {
  // conditions() adds its own names to this map, so none of them may be called g.
  QVariantMap p{{u"g"_s, goodsSn}};
  const QString where = conditions(c, p);
  openQuery(F_DataModule->Q_Dbhzb1,
            u"select "_s + kHeaderColumns + u", s.db_sl, s.db_dj, s.db_zje, s.db_sj"_s + kLinesOfTransfers + where +
                u" and s.g_sn = :g order by a.gl_djh desc, s.id"_s,
            p);
}

void openTransferDetail(const TransferCriteria& c) {
  QVariantMap p;
  const QString where = conditions(c, p);
  // Sorting by the header's id first keeps a document's lines together, in the order of their own
  // ids.
  openQuery(F_DataModule->Q_Dbmxb,
            u"select "_s + kHeaderColumns +
                u", s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.db_sl, s.db_dj, s.db_zje, s.db_sj"_s +
                kLinesOfTransfers + where + u" order by a.id desc, s.id"_s,
            p);
}

}  // namespace stock
