// Un-audit of sales, customer returns and exchanges.
#include <algorithm>
#include <memory>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/membersettlement.h"
#include "core/posting/postloan.h"
#include "core/posting/uncheck.h"
#include "core/posting/uncheckcommon.h"
#include "core/posting/uncheckmoney.h"
#include "core/sysparams.h"

namespace {

// Another operator's sales document is taken back with the sale's un-audit right.
MoneyUncheckKind salesKind(DocKind kind) {
  MoneyUncheckKind k(kind);
  k.partnerColumn = QStringLiteral("kh_sn");
  k.partnerKind = QStringLiteral("kh");
  k.checkerRight = kindFacts(DocKind::Sale).unauditRight;
  return k;
}

// The till's copy of the document goes, and with it what its member's settlement booked.
void deleteTillCopy(const QString& docNo) {
  posting::takeBackMemberSettlement(docNo);
  execSql(QStringLiteral("delete from jxc_posxssp where gl_djh = :n"), {{"n", docNo}});
  execSql(QStringLiteral("delete from jxc_posxsd where gl_djh = :n"), {{"n", docNo}});
}

// A till sale taken back waits among the pending sales as a back-office sale. What the member's
// card paid of it went back to the card with the settlement: its paid amount is then what the
// other tenders paid (the cash its audit booked), and what it was charged stays due, so that the
// card's part is owed by its customer when it is audited again, unless the operator settles it
// otherwise in the audit's confirmation.
void leaveTillSale(const QString& saleNo) {
  const double fromCard = queryValue(QStringLiteral("select ifnull(pos_czk, 0) from jxc_posxsd where gl_djh = :n "
                                                    "order by id limit 1"),
                                     {{"n", saleNo}})
                              .toDouble();
  if (!isZeroMoney(fromCard))
    execSql(QStringLiteral("update jxc_lsxsd set ls_yfje = ls_sfje, ls_sfje = ls_sfje - :card, ls_yhje = 0, "
                           "ls_jsfs = 1 where gl_djh = :n and ls_status = 0"),
            {{"n", saleNo}, {"card", fromCard}});
  deleteTillCopy(saleNo);
}

bool fromTill(const QString& saleNo) {
  return queryValue(QStringLiteral("select ls_dhbz from jxc_lsxsd where gl_djh = :n and ls_status = 1 limit 1"),
                    {{"n", saleNo}}) == QLatin1String("1");
}

// An audited return taken at the till against the sale: its lines name the sale's lines.
QString standingTillReturnOf(const QString& saleNo) {
  return queryValue(QStringLiteral("select h.gl_djh from jxc_xsthd h where h.th_status = 1 and exists (select 1 "
                                   "from jxc_xsthsp t where t.gl_djh = h.gl_djh and t.id2 in (select l.id from "
                                   "jxc_lsxssp l where l.gl_djh = :n)) order by h.gl_djh limit 1"),
                    {{"n", saleNo}});
}

// A till sale stays audited while a return of it stands (its goods and its member's settlement
// would be given back twice), or while its member's settlement can't be given back whole; the
// cashier's return takes the goods back instead.
QString tillSaleRefusal(const QString& saleNo) {
  if (!fromTill(saleNo)) return {};
  if (const QString returned = standingTillReturnOf(saleNo); !returned.isEmpty())
    return QStringLiteral("该单据") + saleNo + QStringLiteral("已有退货单") + returned +
           QStringLiteral("，不能取消审核！") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("请先取消审核退货单，然后再取消审核！");
  const QString member = posting::memberSettlementRefusal(saleNo);
  if (member.isEmpty()) return {};
  return member + QStringLiteral("不能取消审核！") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("请在POS收银的“顾客退货”中办理退货。");
}

}  // namespace

QString cancelIssueReturnOf(const QString& saleNo) {
  const KindFacts& sales = kindFacts(DocKind::Sale);
  return cancelReturnOver(sales.lines, sales.number, QStringLiteral("xt"), saleNo);
}

posting::Verdict unCheckSale(const QString& docNo, const posting::Consent& consent) {
  const QString loanReturn = posting::conversionReturnOf(docNo);
  if (loanReturn.isEmpty()) return unCheckSaleAlone(docNo, consent);
  // A conversion's sale goes with its return half: the return's un-audit takes the sale back
  // and deletes it, and the loan line's goods are out again, to be returned or sold anew.
  const QString loanNo = queryValue(QStringLiteral("select gl_djh2 from jxc_lsxsd where gl_djh = :n limit 1"),
                                    {{"n", docNo}});
  if (auto question = confirmation(docNo,
                                   QStringLiteral("该销售单") + docNo + QStringLiteral("是借货单") + loanNo +
                                       QStringLiteral("转销售生成的，") + QStringLiteral("\r\n\r\n") +
                                       QStringLiteral("取消审核将同时取消审核还货单") + loanReturn +
                                       QStringLiteral("并删除该销售单，") + QStringLiteral("\r\n\r\n") +
                                       QStringLiteral("借货商品可以重新还货或转销售，确认吗？"),
                                   consent))
    return *question;
  const posting::Verdict verdict = unCheckLoanReturn(loanReturn, consent.with(posting::Question::Confirmation));
  return {verdict.outcome, docNo, verdict.text, verdict.question};
}

posting::Verdict unCheckSaleAlone(const QString& docNo, const posting::Consent& consent) {
  MoneyUncheckKind k = salesKind(DocKind::Sale);
  k.blockingLink = [](const QString& n) {
    // Goods issued, or a remainder cancelled by an audited cancel-issue return, keep the sale
    // audited.
    const bool issued =
        !queryValue(QStringLiteral("select 1 from jxc_cksp where gl_djh2 = :n limit 1"), {{"n", n}}).isEmpty();
    if (!issued && cancelIssueReturnOf(n).isEmpty()) return tillSaleRefusal(n);
    return QStringLiteral("该单据") + n + QStringLiteral("已有出库信息，不能取消审核！") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("请在商品出库单中删除该单据的所有信息，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("然后再取消审核！");
  };
  auto tillSale = std::make_shared<bool>(false);
  k.giveBackStock = [tillSale](const QString& n, const UncheckHeader& h) {
    *tillSale = fromTill(n);
    // The lines' rows move the issued quantity; the component rows of composite goods moved
    // their own quantity out of stock when the sale was posted.
    const QVariantMap p{{"n", n}, {"pd", kPriceDifferenceGoods}};
    QList<UncheckRow> rows = readRowsJoinedToLines(
        QStringLiteral("select id, g_sn, gl_sl, gl_dj, id2 from jxc_goodslist where gl_djh = :n and g_sn <> :pd "
                       "and coalesce(gl_sysl, 0) <> -9 order by id"),
        QStringLiteral("select id2, ls_cksl from jxc_lsxssp where gl_djh = :n order by id"), p);
    const QList<UncheckRow> components = readUncheckRows(
        QStringLiteral("select id, g_sn, gl_sl, gl_sl as line_qty from jxc_goodslist "
                       "where gl_djh = :n and g_sn <> :pd and gl_sysl = -9 order by id"),
        p);
    rows.append(components);
    std::stable_sort(rows.begin(), rows.end(), [](const UncheckRow& a, const UncheckRow& b) { return a.id < b.id; });
    GivenBackStock back;
    for (const UncheckRow& r : rows) {
      back.addToStockRow(h.warehouse, r.goods, r.lineQty, r.qty, -r.qty);
      back.addToGoods(r.goods, r.lineQty, 0, -1);
    }
    back.send();
    return QMap<QString, double>();
  };
  k.resetAlso = QStringLiteral("ls_dhbz = 0, ls_hkje = 0");
  k.afterHeaderReset = [tillSale](const QString& n, const UncheckHeader&) {
    if (*tillSale) leaveTillSale(n);
  };
  k.expenseRows = true;
  k.expenseNotes = {QStringLiteral("销售单%1产生的运费"), QStringLiteral("销售单%1产生的包装费")};
  return runMoneyUncheck(docNo, k, consent);
}

posting::Verdict unCheckSaleReturn(const QString& docNo, const posting::Consent& consent) {
  MoneyUncheckKind k = salesKind(DocKind::SaleReturn);
  k.stockCheck = true;
  // A return taken at the till gives back to its member what its settlement took back.
  k.blockingLink = [](const QString& n) {
    const bool tillReturn = strToBool(queryValue(
        QStringLiteral("select th_qk from jxc_xsthd where gl_djh = :n and th_status = 1 limit 1"), {{"n", n}}));
    const QString member = tillReturn ? posting::memberSettlementRefusal(n) : QString();
    return member.isEmpty() ? member : member + QStringLiteral("不能取消审核！");
  };
  auto fromTill = std::make_shared<bool>(false);
  auto lastRowLinked = std::make_shared<bool>(false);
  k.giveBackStock = [fromTill, lastRowLinked](const QString& n, const UncheckHeader& h) {
    *fromTill = strToBool(queryValue(
        QStringLiteral("select th_qk from jxc_xsthd where gl_djh = :n and th_status = 1 limit 1"), {{"n", n}}));
    const QList<UncheckRow> rows = readUncheckRows(
        QStringLiteral("select id, g_sn, gl_sl, id2 from jxc_goodslist where gl_djh = :n and g_sn <> :pd order by id"),
        {{"n", n}, {"pd", kPriceDifferenceGoods}});
    GivenBackStock back;
    for (const UncheckRow& r : rows) {
      // A return written by cancelling a goods issue never came into the warehouse.
      if (r.id2 != 0) {
        execSql(QStringLiteral("update jxc_lsxssp set ls_qxsl = 0 where id2 = :id2"), {{"id2", r.id2}});
        back.addToStockRow(h.warehouse, r.goods, -r.qty, 0);
        back.addToGoods(r.goods, -r.qty);
      }
      back.addToStockRow(h.warehouse, r.goods, r.qty, r.qty, -r.qty);
      back.addToGoods(r.goods, r.qty, 0, -1);
    }
    back.send();
    *lastRowLinked = !rows.isEmpty() && rows.last().id2 != 0;
    return QMap<QString, double>();
  };
  k.resetAlso = QStringLiteral("th_qk = 0, th_hkje = 0");
  k.afterHeaderReset = [fromTill, lastRowLinked](const QString& n, const UncheckHeader&) {
    if (*fromTill) deleteTillCopy(n);
    if (*lastRowLinked) {
      execSql(QStringLiteral("update jxc_xsthsp set id2 = 0 where gl_djh = :n"), {{"n", n}});
      execSql(QStringLiteral("update jxc_xsthd set th_note = '' where gl_djh = :n"), {{"n", n}});
    }
  };
  return runMoneyUncheck(docNo, k, consent);
}

posting::Verdict unCheckExchange(const QString& docNo, const posting::Consent& consent) {
  MoneyUncheckKind k = salesKind(DocKind::Exchange);
  k.giveBackStock = [](const QString& n, const UncheckHeader&) {
    const QList<UncheckRow> rows = readUncheckRows(
        QStringLiteral(
            "select id, g_sn, ck_sn, gl_sl from jxc_goodslist where gl_djh = :n and g_sn <> :pd order by id"),
        {{"n", n}, {"pd", kPriceDifferenceGoods}});
    GivenBackStock back;
    for (const UncheckRow& r : rows) {
      back.addToStockRow(r.warehouse, r.goods, r.qty, r.qty, -r.qty);
      back.addToGoods(r.goods, r.qty, 0, -1);
    }
    back.send();
    return QMap<QString, double>();
  };
  // The exchange's sale copy goes with it.
  k.afterHeaderReset = [](const QString& n, const UncheckHeader&) {
    execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh = :n"), {{"n", n}});
    execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh = :n"), {{"n", n}});
  };
  // The exchange's audit wrote its stock into the month rows; they are taken again without it.
  k.fullMoneyRows = false;
  return runMoneyUncheck(docNo, k, consent);
}
