/*
 * Builds the SQL for repair orders and their parts and opens each result in a query of the shared
 * F_DataModule, where grids and prints read it. Open and handed-over orders share one column list,
 * one set of joins and one condition, so a change to any of these reaches both lists. Searched
 * values travel in a map of bound parameters, while .arg() puts the statement text together.
 */
#include "relations/repairqueries.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// Every column of the order the lists show or the dialogs read, with the names of its
// customer, clerk and warehouse.
const QString kRepairOrderColumns =
    u"a.id, a.gl_djh, k.kh_name, a.wx_spmc, a.wx_ggxh, a.wx_lxr, a.wx_tele, a.wx_wxrq, a.wx_wxfy, a.wx_pjfy, "
    "a.wx_hjfy, a.wx_sfje, a.wx_address, a.wx_bxlx, a.wx_wxlx, a.wx_gdlx, a.wx_bxqx, a.wx_wxcs, a.wx_cppz, "
    "a.wx_sjfj, a.wx_gzms, a.wx_wxqk, a.wx_zt, a.wx_qz, a.wx_qjrq, c.ck_name, a.wx_gmrq, a.wx_wxry, u.u_name, "
    "a.a_name, a.wx_note, a.wx_checker, a.wx_chkrq, a.kh_sn, a.wx_khmc, a.u_sn, a.ck_sn, a.wx_kmmc, a.wx_jsfs, "
    "a.wx_bcxx, a.gl_djh2"_s;

// Left joins keep an order listed when its customer, clerk or warehouse row is missing; the name
// is then null. The column list and repairOrdersOf depend on the aliases a, k, u and c.
const QString kRepairOrderJoins =
    u"jxc_wxd a left join jxc_khxx k on k.kh_sn = a.kh_sn left join jxc_user u on u.u_sn = a.u_sn "
    "left join jxc_ckxx c on c.ck_sn = a.ck_sn"_s;

// Fills p while it writes the condition, so text and map must go to the same openQuery, over
// kRepairOrderJoins for the aliases. Both ends of the period count: with 23:59:59 in c.to, an
// order of the last day is still found.
QString repairOrdersOf(bool handedOver, const RepairCriteria& c, QVariantMap& p) {
  QString where = u"a.wx_status = :status and a.wx_wxrq >= :from and a.wx_wxrq <= :to"_s;
  p.insert(u"status"_s, handedOver ? 1 : 0);
  p.insert(u"from"_s, c.from);
  p.insert(u"to"_s, c.to);
  // The order's texts are stored shaped (safeText), its number and the customer's name as typed.
  if (!c.key.isEmpty())
    where += u" and "_s +
             queries::containsEither({u"a.gl_djh"_s, u"a.wx_spmc"_s, u"a.wx_lxr"_s, u"a.wx_tele"_s, u"k.kh_name"_s},
                                     u"p"_s, c.key, p);
  return where;
}

const QString kRepairPartColumns =
    u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.wx_dj, s.wx_dzl, s.wx_sl, s.wx_zje, "
    "s.g_xlh, s.wx_zhje, s.a_name"_s;

}  // namespace

void openRepairOrders(const RepairCriteria& c, bool handedOver) {
  QVariantMap p;
  const QString where = repairOrdersOf(handedOver, c, p);
  openQuery(handedOver ? F_DataModule->Q_Wxd3 : F_DataModule->Q_Wxd1,
            u"select %1 from %2 where %3 order by a.id desc"_s.arg(kRepairOrderColumns, kRepairOrderJoins, where), p);
}

void openRepairParts(const QString& number, bool handedOver) {
  // %2 becomes " desc" for an open order and nothing for a handed-over one. A part whose g_sn has
  // no goods row stays listed with null names.
  openQuery(handedOver ? F_DataModule->Q_Wxd4 : F_DataModule->Q_Wxd2,
            u"select %1 from jxc_wxsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n "
            "order by s.id%2"_s.arg(kRepairPartColumns, handedOver ? QString() : u" desc"_s),
            {{u"n"_s, number}});
}

void openRepairPartsDetail(const RepairCriteria& c) {
  QVariantMap p;
  const QString where = repairOrdersOf(true, c, p);
  // The join to jxc_wxsp is an inner one: an order without parts gives no row, one with three
  // parts gives three.
  openQuery(
      F_DataModule->Q_Wxd5,
      u"select s.id, a.wx_wxrq, a.gl_djh, k.kh_name, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, "
      "s.wx_dj, s.wx_sl, s.wx_zje, a.wx_pjfy, a.wx_wxfy, a.wx_hjfy, a.wx_sfje, a.wx_spmc, a.wx_ggxh, a.wx_lxr, "
      "a.wx_tele, a.wx_address, a.wx_bxlx, a.wx_wxlx, a.wx_bxqx, a.wx_wxcs, a.wx_qjrq, a.wx_gzms, a.wx_wxqk, "
      "u.u_name, c.ck_name, a.wx_wxry, a.wx_gdlx, a.wx_zt, a.wx_qz from %1 join jxc_wxsp s on s.gl_djh = a.gl_djh "
      "left join jxc_goods g on g.g_sn = s.g_sn where %2 order by a.gl_djh desc, s.id desc"_s.arg(kRepairOrderJoins,
                                                                                                  where),
      p);
}

void openRepairPrintLines(const QString& number) {
  openQuery(
      F_DataModule->Q_GoodsPrin,
      u"select %1 from jxc_wxsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n order by s.id"_s.arg(
          kRepairPartColumns),
      {{u"n"_s, number}});
}

}  // namespace relations
