// Un-audit of the stock documents (transfer, stocktaking, split, bundle, loss, overflow) and
// of goods loans and their returns. They carry no money: they give back stock, correct the
// month rows that exist, re-walk the cost ledger and remove the ledger rows.
#include <functional>
#include <optional>

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/posting/postloan.h"
#include "core/posting/uncheck.h"
#include "core/posting/uncheckcommon.h"
#include "core/rights.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace {

struct StockUncheckKind {
  explicit StockUncheckKind(DocKind of) : kind(of) {}
  DocKind kind;  // its tables and columns, the un-audit right, its refusal and the log text
  // The documents that follow from this one and hold it audited, as the refusal that names
  // them; empty when none. Looked at before the questions and again inside the transaction.
  std::function<QString(const QString& docNo)> heldBy;
  // The refusal or question of the kind itself, after the confirmation; nothing to go on.
  std::function<std::optional<posting::Verdict>(const QString& docNo, const posting::Consent& consent)> ownChecks;
  QString rowsSql;  // the ledger rows of :n handed to perRow, in id order
  // Gives back one row's stock; returns the price that stands in for the goods' average when
  // its average is to be taken again after the walk, or nothing.
  std::function<std::optional<double>(const UncheckRow& row, GivenBackStock& back)> perRow;
  bool resetsHeader = true;  // the header goes back to pending; false: removeDocument removes it
  std::function<void(const QString& docNo)> removeDocument;
  // The expense rows the posting wrote go: by number, and older rows by the one note the
  // posting composes ("%1" the number).
  bool expenseRows = false;
  QString expenseNote;
  bool laterStocktakeGuard = true;
  QString confirmation;  // empty: the usual per-document question
};

const QString kLedgerRows = QStringLiteral(
    "select id, g_sn, ck_sn, gl_kdrq, gl_fdmc, gl_sl, gl_dj, gl_zje, gl_je, id2 from jxc_goodslist "
    "where gl_djh = :n order by id");

void addToMonthRow(const UncheckRow& r, double qty, double value) {
  posting::addToMonthRow(r.warehouse, r.date.left(7), qty, value);
}

// Stock, goods stock and month row all moved back by the row's quantity.
void takeBackRow(const UncheckRow& r, GivenBackStock& back) {
  back.addToStockRow(r.warehouse, r.goods, -r.qty, -r.qty);
  back.addToGoods(r.goods, -r.qty);
  addToMonthRow(r, -r.qty, -r.amount);
}

bool isAudited(const QString& docNo, const KindFacts& f) {
  return !queryValue(
              QStringLiteral("select 1 from %1 where %2 = :n and %3 = 1 limit 1").arg(f.header, f.number, f.status),
              {{"n", docNo}})
              .isEmpty();
}

posting::Verdict runStockUncheck(const QString& docNo, const StockUncheckKind& kind, const posting::Consent& consent) {
  const KindFacts& f = kindFacts(kind.kind);
  if (!checkRight(f.rightsModule, f.unauditRight)) return posting::Verdict::refused(docNo, f.noUnauditRight);
  if (kind.laterStocktakeGuard) {
    if (auto refusal = laterStocktake(docNo)) return *refusal;
  }
  if (kind.heldBy) {
    if (const QString held = kind.heldBy(docNo); !held.isEmpty()) return posting::Verdict::refused(docNo, held);
  }
  if (auto question = kind.confirmation.isEmpty() ? documentConfirmation(docNo, consent)
                                                  : confirmation(docNo, kind.confirmation, consent))
    return *question;
  // Read inside the transaction that writes: a list read before another workstation took the
  // document back still offers it, and its header, pending by now, stays instead of going as a
  // pending duplicate.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  if (!isAudited(docNo, f)) return posting::Verdict::untouched(docNo);
  if (kind.heldBy) {
    if (const QString held = kind.heldBy(docNo); !held.isEmpty()) return posting::Verdict::refused(docNo, held);
  }
  if (kind.ownChecks) {
    if (auto verdict = kind.ownChecks(docNo, consent)) return *verdict;
  }

  const QVariantMap n{{"n", docNo}};
  execSql(QStringLiteral("delete from %1 where %2 = :n and %3 = 0").arg(f.header, f.number, f.status), n);
  QMap<QString, double> reaverage;
  GivenBackStock back;
  for (const UncheckRow& r : readUncheckRows(kind.rowsSql, n)) {
    const std::optional<double> fallback = kind.perRow(r, back);
    if (fallback) reaverage.insert(r.goods, *fallback);
  }
  back.send();
  deleteLedgerRowsAndRewalk(docNo);
  resetGoodsAverages(reaverage);
  if (kind.resetsHeader) execSql(pendingAgainStatement(f), n);
  if (kind.removeDocument) kind.removeDocument(docNo);
  if (kind.expenseRows)
    deleteExpenseRows(docNo, kind.expenseNote.isEmpty() ? QStringList() : QStringList{kind.expenseNote});
  writeLog(f.unauditLog + docNo);
  transaction.commit();
  return posting::Verdict::done(docNo);
}

StockUncheckKind stockKind(DocKind kind) {
  StockUncheckKind k(kind);
  k.rowsSql = kLedgerRows;
  return k;
}

// A stocktaking can't be taken back once a counted goods has moved after it, in any
// warehouse: on a later day, or later on the same day.
std::optional<posting::Verdict> movementAfterStocktake(const QString& docNo, const posting::Consent&) {
  const QString date = queryValue(QStringLiteral("select pd_rq from jxc_kcpd where gl_djh = :n limit 1"),
                                  {{"n", docNo}});
  const QString lastId = queryValue(QStringLiteral("select coalesce(max(id), 0) from jxc_goodslist where gl_djh = :n"),
                                    {{"n", docNo}});
  const QString later = queryValue(
      QStringLiteral("select gl_djh from jxc_goodslist where substr(gl_kdrq, 1, 10) >= :d and id > :id and "
                     "g_sn in (select g_sn from jxc_kcpdsp where gl_djh = :n) order by id limit 1"),
      {{"n", docNo}, {"d", date.left(10)}, {"id", lastId.toLongLong()}});
  if (later.isEmpty()) return std::nullopt;
  return posting::Verdict::refused(
      docNo, QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点商品已发生业务，") +
                 QStringLiteral("\r\n\r\n") + QStringLiteral("单号为：【") + later + QStringLiteral("】，") +
                 QStringLiteral("\r\n\r\n") + QStringLiteral("该盘点单 ") + docNo + QStringLiteral(" 不能撤销！"));
}

// Loans and returns share their header table: each routine takes back only a document of its
// own kind (jh_flag "jh" or "hh") and leaves any other number untouched.
std::function<std::optional<posting::Verdict>(const QString&, const posting::Consent&)> loanHeaderOnly(
    const QString& flag) {
  return [flag](const QString& docNo, const posting::Consent&) -> std::optional<posting::Verdict> {
    if (queryValue(
            QStringLiteral("select 1 from jxc_khjh where gl_djh = :n and jh_status = 1 and jh_flag = :f limit 1"),
            {{"n", docNo}, {"f", flag}})
            .isEmpty())
      return posting::Verdict::untouched(docNo);
    return std::nullopt;
  };
}

// The returns that took goods of the loan's lines back (a conversion's return half among them)
// and the sales the conversions wrote: while one stands the loan's goods are not all out, and
// its un-audit would put them into stock a second time.
QString loanFollowUps(const QString& loanNo) {
  QStringList numbers;
  for (const posting::Row& r : posting::rows(
           u"select h.gl_djh from jxc_khjh h where h.jh_flag = 'hh' and h.jh_status = 1 and exists (select 1 from "
           "jxc_khjhsp r join jxc_khjhsp l on l.id = r.id2 where r.gl_djh = h.gl_djh and l.gl_djh = :n) "
           "union select gl_djh from jxc_lsxsd where gl_djh2 = :n and ls_status = 1 order by 1"_s,
           {{u"n"_s, loanNo}}))
    numbers << posting::text(r[0]);
  if (numbers.isEmpty()) return {};
  return u"该借货单"_s + loanNo + u"已有还货或借货转销售的单据："_s + u"\r\n\r\n"_s + numbers.join(u"、"_s) + u"，"_s +
         u"\r\n\r\n"_s + u"请先取消审核这些单据，然后再取消审核！"_s;
}

}  // namespace

posting::Verdict unCheckTransfer(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Transfer);
  k.ownChecks = [](const QString& n, const posting::Consent& consent) {
    const QString target = queryValue(QStringLiteral("select ck_in from jxc_kcdbd where gl_djh = :n and db_status = 1 "
                                                     "limit 1"),
                                      {{"n", n}});
    return stockShortage(n, target, QStringLiteral("DB"), consent);
  };
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    back.addToStockRow(r.warehouse, r.goods, -r.qty, -r.qty);
    addToMonthRow(r, -r.qty, -r.netAmount);
    return std::nullopt;
  };
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckStocktake(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Stocktake);
  k.laterStocktakeGuard = false;
  k.confirmation = QStringLiteral("您的操作将取消当前的单据，确认吗？");
  k.ownChecks = movementAfterStocktake;
  // Each counted line gives back what the audit changed: the book stock by the ledger row's
  // difference, the physical stock and the goods' total by the count less the physical stock
  // the line was booked against. What moved before the audit stays.
  k.rowsSql = QStringLiteral(
      "select g.id, g.g_sn, g.ck_sn, g.gl_kdrq, g.gl_sl, g.gl_zje, g.gl_sysl, s.kc_sl as line_qty, s.id as line_id "
      "from jxc_goodslist g join jxc_kcpdsp s on s.id2 = g.id2 and s.gl_djh = g.gl_djh where g.gl_djh = :n "
      "order by g.id");
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    const double physical = r.sysQty - r.lineQty;
    back.addToStockRow(r.warehouse, r.goods, -physical, -r.qty);
    back.addToGoods(r.goods, -physical);
    addToMonthRow(r, -r.qty, -r.amount);
    return std::nullopt;
  };
  k.expenseRows = true;
  k.expenseNote = QStringLiteral("商品盘点单%1成本差额");
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckSplit(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Split);
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    takeBackRow(r, back);
    if (r.qty > 0) return r.price;
    return std::nullopt;
  };
  k.expenseRows = true;
  k.expenseNote = QStringLiteral("拆分单%1成本差额");
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckBundle(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Bundle);
  // The audit took the components' average again and left the made goods' own: so does this.
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    takeBackRow(r, back);
    if (r.qty < 0) return r.price;
    return std::nullopt;
  };
  k.expenseRows = true;
  k.expenseNote = QStringLiteral("捆绑单%1成本差额");
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckLoss(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Loss);
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    takeBackRow(r, back);
    return std::nullopt;
  };
  k.expenseRows = true;
  k.expenseNote = QStringLiteral("报损单%1成本差额");
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckOverflow(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Overflow);
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    takeBackRow(r, back);
    return std::nullopt;
  };
  k.expenseRows = true;
  k.expenseNote = QStringLiteral("报溢单%1成本差额");
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckCustomerLoan(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::Loan);
  k.ownChecks = loanHeaderOnly(QStringLiteral("jh"));
  k.heldBy = loanFollowUps;
  // A loan's rows are outbound: giving the goods back raises the stock by the row's quantity.
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    back.addToStockRow(r.warehouse, r.goods, r.qty, r.qty);
    back.addToGoods(r.goods, r.qty);
    addToMonthRow(r, r.qty, r.amount);
    return std::nullopt;
  };
  return runStockUncheck(docNo, k, consent);
}

posting::Verdict unCheckLoanReturn(const QString& docNo, const posting::Consent& consent) {
  StockUncheckKind k = stockKind(DocKind::LoanReturn);
  // A conversion's return takes its sale with it: the sale is un-audited first, in the same
  // transaction, and deleted, for it was the conversion's other half and nothing else.
  const QString sale = posting::conversionSaleOf(docNo);
  if (!sale.isEmpty())
    k.confirmation = u"您的操作将取消当前选中的已审核单据："_s + docNo + u"，"_s + u"\r\n\r\n"_s +
                     u"借货转销售生成的销售单"_s + sale + u"将同时取消审核并删除，确认吗？"_s;
  k.ownChecks = [sale](const QString& n, const posting::Consent& consent) -> std::optional<posting::Verdict> {
    if (auto verdict = loanHeaderOnly(QStringLiteral("hh"))(n, consent)) return verdict;
    if (sale.isEmpty()) return std::nullopt;
    const posting::Verdict saleVerdict = unCheckSaleAlone(sale, consent.with(posting::Question::Confirmation));
    if (saleVerdict.isRefused() || saleVerdict.isQuestion())
      return posting::Verdict{saleVerdict.outcome, n, saleVerdict.text, saleVerdict.question};
    execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh = :n"), {{"n", sale}});
    execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh = :n"), {{"n", sale}});
    return std::nullopt;
  };
  k.perRow = [](const UncheckRow& r, GivenBackStock& back) -> std::optional<double> {
    takeBackRow(r, back);
    const QString column = r.fdmc == QLatin1String("xs") ? QStringLiteral("jh_xssl") : QStringLiteral("jh_hhsl");
    if (r.fdmc == QLatin1String("hh") || r.fdmc == QLatin1String("xs"))
      posting::run(
          QStringLiteral("update jxc_khjhsp set %1 = case when %1 - :q < 0 then 0 else %1 - :q end where id = :id")
              .arg(column),
          {{"q", r.qty}, {"id", r.id2}});
    return std::nullopt;
  };
  k.resetsHeader = false;
  k.removeDocument = [](const QString& n) {
    // The rent or deduction the return took from each loan line's deposit goes back with it.
    const QString left = QStringLiteral(
        "ifnull(jh_yj2, 0) - (select ifnull(sum(r.jh_yj2), 0) from jxc_khjhsp r where r.gl_djh = :n and "
        "r.id2 = jxc_khjhsp.id)");
    execSql(QStringLiteral("update jxc_khjhsp set jh_yj2 = case when %1 < 0 then 0 else %1 end "
                           "where gl_djh <> :n and id in (select id2 from jxc_khjhsp where gl_djh = :n)")
                .arg(left),
            {{"n", n}});
    execSql(QStringLiteral("delete from jxc_khjhsp where gl_djh = :n"), {{"n", n}});
    execSql(QStringLiteral("delete from jxc_khjh where gl_djh = :n"), {{"n", n}});
  };
  k.expenseRows = true;
  return runStockUncheck(docNo, k, consent);
}
