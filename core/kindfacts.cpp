/*
 * Builds one table of document kinds on first use and hands out references to it. declareKinds
 * gives each kind a row from two groups: where its documents are stored and what its un-audit
 * asks. facts joins them and derives the columns that are named alike. The list is const and lives
 * until the program ends, so callers of everyKindFacts and kindFacts may keep the references.
 */
#include "core/kindfacts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Filled by position in declareKinds. All five members are strings, so two swapped values still
// compile and would show only in the statements built from them.
struct Tables {
  QString header, lines, number, date, headerPrefix;
};

// The defaults let a row stop early: the two orders give module and right alone, leaving both
// texts empty. Warehousing and Issue pass {} for the refusal so that the log text still lands in
// its own place.
struct Unaudit {
  QString module;
  int right = 0;
  QString noRight{};
  QString log{};
};

// With the header prefix "j" the status column becomes "j_status" and the check date "j_chkrq".
// The document date is not derived, because it varies under one prefix: "th" has "th_thrq" for a
// purchase return and "th_xsrq" for a sale return.
KindFacts facts(DocKind kind, const QString& prefix, const Tables& t, const Unaudit& u) {
  const QString& p = t.headerPrefix;
  return {.kind = kind,
          .prefix = prefix,
          .header = t.header,
          .lines = t.lines,
          .number = t.number,
          .date = t.date,
          .headerPrefix = p,
          .status = p + u"_status"_s,
          .checker = p + u"_checker"_s,
          .checkDate = p + u"_chkrq"_s,
          .note = p + u"_note"_s,
          .rightsModule = u.module,
          .unauditRight = u.right,
          .noUnauditRight = u.noRight,
          .unauditLog = u.log};
}

// Only the kind and its number prefix identify a row. Header prefixes repeat ("ls" serves Sale,
// SalesOrder and Exchange), Loan and LoanReturn share their tables, and some rights cover two
// kinds, as kcgl 14 does for Loss and Overflow.
QList<KindFacts> declareKinds() {
  const QString cggl = u"cggl"_s, xsgl = u"xsgl"_s, kcgl = u"kcgl"_s, rcgl = u"rcgl"_s;
  // The number column of every kind but Receipt, which uses "j_sn".
  const QString byNumber = u"gl_djh"_s;
  return {
      facts(DocKind::Receipt, u"CJ"_s, {u"jxc_jhd"_s, u"jxc_jhsp"_s, u"j_sn"_s, u"j_jhrq"_s, u"j"_s},
            {cggl, 10, u"您没有取消审核采购进货单的权限！"_s, u"取消审核采购进货单"_s}),
      facts(DocKind::PurchaseReturn, u"CT"_s, {u"jxc_thd"_s, u"jxc_thsp"_s, byNumber, u"th_thrq"_s, u"th"_s},
            {cggl, 11, u"您没有取消审核采购退货单的权限！"_s, u"取消审核采购退货单"_s}),
      facts(DocKind::PurchaseOrder, u"CD"_s, {u"jxc_cgd"_s, u"jxc_cgsp"_s, byNumber, u"j_jhrq"_s, u"j"_s}, {cggl, 15}),
      facts(DocKind::Warehousing, u"RK"_s, {u"jxc_rkd"_s, u"jxc_rksp"_s, byNumber, u"rk_rq"_s, u"rk"_s},
            {cggl, 12, {}, u"取消审核商品入库单："_s}),
      facts(DocKind::Sale, u"XS"_s, {u"jxc_lsxsd"_s, u"jxc_lsxssp"_s, byNumber, u"ls_xsrq"_s, u"ls"_s},
            {xsgl, 11, u"您没有取消审核商品销售单的权限！"_s, u"取消审核商品销售单"_s}),
      facts(DocKind::SaleReturn, u"XT"_s, {u"jxc_xsthd"_s, u"jxc_xsthsp"_s, byNumber, u"th_xsrq"_s, u"th"_s},
            {xsgl, 12, u"您没有取消审核顾客退货单的权限！"_s, u"取消审核商品退货单"_s}),
      facts(DocKind::SalesOrder, u"XD"_s, {u"jxc_xsd"_s, u"jxc_xssp"_s, byNumber, u"ls_xsrq"_s, u"ls"_s}, {xsgl, 20}),
      facts(DocKind::Exchange, u"XH"_s, {u"jxc_xshhd"_s, u"jxc_xshhsp"_s, byNumber, u"ls_xsrq"_s, u"ls"_s},
            {xsgl, 16, u"您没有取消审核商品换货单的权限！"_s, u"取消审核商品换货单"_s}),
      facts(DocKind::Issue, u"CK"_s, {u"jxc_ckd"_s, u"jxc_cksp"_s, byNumber, u"ck_rq"_s, u"ck"_s},
            {xsgl, 13, {}, u"取消审核商品出库单："_s}),
      facts(DocKind::Loan, u"JH"_s, {u"jxc_khjh"_s, u"jxc_khjhsp"_s, byNumber, u"jh_rq"_s, u"jh"_s},
            {rcgl, 4, u"您没有取消审核客户借货单的权限！"_s, u"取消审核客户借货单"_s}),
      facts(DocKind::LoanReturn, u"HH"_s, {u"jxc_khjh"_s, u"jxc_khjhsp"_s, byNumber, u"jh_rq"_s, u"jh"_s},
            {rcgl, 4, u"您没有取消审核客户还货单的权限！"_s, u"取消审核客户还货单"_s}),
      facts(DocKind::Transfer, u"DB"_s, {u"jxc_kcdbd"_s, u"jxc_dbsp"_s, byNumber, u"db_dbrq"_s, u"db"_s},
            {kcgl, 12, u"您没有取消审核库存调拨单的权限！"_s, u"取消审核库存调拨单"_s}),
      facts(DocKind::Stocktake, u"PD"_s, {u"jxc_kcpd"_s, u"jxc_kcpdsp"_s, byNumber, u"pd_rq"_s, u"pd"_s},
            {kcgl, 13, u"您没有取消审核库存盘点单的权限！"_s, u"取消审核库存盘点单："_s}),
      facts(DocKind::Split, u"CF"_s, {u"jxc_cfd"_s, u"jxc_cfsp"_s, byNumber, u"cf_cfrq"_s, u"cf"_s},
            {kcgl, 15, u"您没有取消审核商品拆分单的权限！"_s, u"取消审核商品拆分单"_s}),
      facts(DocKind::Bundle, u"KB"_s, {u"jxc_kbd"_s, u"jxc_kbsp"_s, byNumber, u"kb_kbrq"_s, u"kb"_s},
            {kcgl, 15, u"您没有取消审核商品捆绑单的权限！"_s, u"取消审核商品捆绑单"_s}),
      facts(DocKind::Loss, u"BS"_s, {u"jxc_bsd"_s, u"jxc_bssp"_s, byNumber, u"bs_bsrq"_s, u"bs"_s},
            {kcgl, 14, u"您没有取消审核商品报损单的权限！"_s, u"取消审核商品报损单"_s}),
      facts(DocKind::Overflow, u"BY"_s, {u"jxc_byd"_s, u"jxc_bysp"_s, byNumber, u"by_byrq"_s, u"by"_s},
            {kcgl, 14, u"您没有取消审核商品报溢单的权限！"_s, u"取消审核商品报溢单"_s}),
  };
}

}  // namespace

const QList<KindFacts>& everyKindFacts() {
  static const QList<KindFacts> kinds = declareKinds();
  return kinds;
}

const KindFacts& kindFacts(DocKind kind) {
  const QList<KindFacts>& kinds = everyKindFacts();
  // The result is dereferenced without a test for the end, so each DocKind must have its row in
  // declareKinds; add the row together with a new enum value.
  return *std::find_if(kinds.begin(), kinds.end(), [kind](const KindFacts& f) { return f.kind == kind; });
}
