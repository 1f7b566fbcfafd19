// Un-audit of purchase receipts and purchase returns.
#include <memory>

#include "core/dbo.h"
#include "core/posting/uncheck.h"
#include "core/posting/uncheckcommon.h"
#include "core/posting/uncheckmoney.h"

namespace {

// Another operator's purchase document is taken back with the receipt's un-audit right.
MoneyUncheckKind purchaseKind(DocKind kind) {
  // What isn't set here keeps its default: full money rows and month rows on, no stock check. The
  // runner calls giveBackStock without testing it, so each routine using this must set it.
  MoneyUncheckKind k(kind);
  k.partnerColumn = QStringLiteral("ghs_sn");
  k.partnerKind = QStringLiteral("ghs");
  k.checkerRight = kindFacts(DocKind::Receipt).unauditRight;
  return k;
}

}  // namespace

QString cancelInboundReturnOf(const QString& receiptNo) {
  const KindFacts& receipts = kindFacts(DocKind::Receipt);
  return cancelReturnOver(receipts.lines, receipts.number, QStringLiteral("ct"), receiptNo);
}

posting::Verdict unCheckPurchaseReceipt(const QString& docNo, const posting::Consent& consent) {
  MoneyUncheckKind k = purchaseKind(DocKind::Receipt);
  // Taking a receipt back removes goods from the warehouse, so a shortage has to be caught first;
  // a purchase return puts goods back and leaves this off.
  k.stockCheck = true;
  k.blockingLink = [](const QString& n) {
    // Goods taken into a warehouse, or a remainder cancelled by an audited cancel-inbound
    // return (its ledger rows hold the receipt's lines), keep the receipt audited.
    const bool inbound =
        !queryValue(QStringLiteral("select 1 from jxc_rksp where j_sn = :n limit 1"), {{"n", n}}).isEmpty();
    if (!inbound && cancelInboundReturnOf(n).isEmpty()) return QString();
    return QStringLiteral("该单据") + n + QStringLiteral("已有入库信息，不能取消审核！") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("请在商品入库单中删除该单据的所有信息，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("然后再取消审核！");
  };
  k.giveBackStock = [](const QString& n, const UncheckHeader& h) {
    QMap<QString, double> reaverage;
    const QList<UncheckRow> rows = readRowsJoinedToLines(
        QStringLiteral("select id, g_sn, gl_sl, gl_dj, id2 from jxc_goodslist where gl_djh = :n and g_sn <> :pd "
                       "order by id"),
        QStringLiteral("select id2, jh_rksl from jxc_jhsp where j_sn = :n order by id"),
        {{"n", n}, {"pd", kPriceDifferenceGoods}});
    GivenBackStock back;
    for (const UncheckRow& r : rows) {
      // Physical stock falls by the line's jh_rksl and book stock by the ledger quantity. A row of
      // 10 whose line holds 6 takes 6 off physical and 10 off book.
      back.addToStockRow(h.warehouse, r.goods, -r.lineQty, -r.qty);
      back.addToGoods(r.goods, -r.lineQty, -1);
      // Goods on several rows keep the last row's price as fallback: 5.00 then 5.40 leaves 5.40.
      reaverage.insert(r.goods, r.price);
    }
    back.send();
    return reaverage;
  };
  k.resetAlso = QStringLiteral("j_hkje = 0");
  k.expenseRows = true;
  // These texts must match what the posting writes exactly, or older expense rows without a number
  // stay behind.
  k.expenseNotes = {QStringLiteral("采购单%1产生的运费"), QStringLiteral("采购单%1产生的包装费")};
  return runMoneyUncheck(docNo, k, consent);
}

posting::Verdict unCheckPurchaseReturn(const QString& docNo, const posting::Consent& consent) {
  MoneyUncheckKind k = purchaseKind(DocKind::PurchaseReturn);
  // A return written by cancelling a warehousing-in links its rows to the receipt's lines.
  auto lastRowLinked = std::make_shared<bool>(false);
  // The flag is shared because afterHeaderReset needs it after the ledger rows it is read from
  // have been deleted.
  k.giveBackStock = [lastRowLinked](const QString& n, const UncheckHeader& h) {
    QMap<QString, double> reaverage;
    const QList<UncheckRow> rows = readUncheckRows(
        QStringLiteral("select id, g_sn, gl_sl, gl_dj, id2 from jxc_goodslist where gl_djh = :n and g_sn <> :pd "
                       "order by id"),
        {{"n", n}, {"pd", kPriceDifferenceGoods}});
    GivenBackStock back;
    for (const UncheckRow& r : rows) {
      // A linked row changes book stock only. Return quantities are negative in the ledger, so for
      // -4 this branch adds -4 to physical stock and the common step below adds 4 to both, leaving
      // physical unchanged and book 4 higher. An unlinked row gets just the common step.
      if (r.id2 != 0) {
        // Written at once, unlike the stock amounts, which wait in the batch until send().
        execSql(QStringLiteral("update jxc_jhsp set jh_qxsl = 0 where id2 = :id2"), {{"id2", r.id2}});
        back.addToStockRow(h.warehouse, r.goods, r.qty, 0);
        back.addToGoods(r.goods, r.qty);
      }
      back.addToStockRow(h.warehouse, r.goods, -r.qty, -r.qty);
      back.addToGoods(r.goods, -r.qty, 1);
      reaverage.insert(r.goods, r.price);
    }
    back.send();
    *lastRowLinked = !rows.isEmpty() && rows.last().id2 != 0;
    return reaverage;
  };
  k.resetAlso = QStringLiteral("th_hkje = 0");
  // Cuts the return's lines loose from the receipt's and empties its note. The last ledger row's
  // link decides for the whole document, and a return without rows counts as unlinked.
  k.afterHeaderReset = [lastRowLinked](const QString& n, const UncheckHeader&) {
    if (!*lastRowLinked) return;
    execSql(QStringLiteral("update jxc_thsp set id2 = 0 where gl_djh = :n"), {{"n", n}});
    execSql(QStringLiteral("update jxc_thd set th_note = '' where gl_djh = :n"), {{"n", n}});
  };
  return runMoneyUncheck(docNo, k, consent);
}
