/*
 * Keeps a note of the payment in progress in the workstation settings and, after a restart, works
 * out what became of it. notePaymentOpen() and notePaymentDone() write and blank the same four
 * keys; paymentLeftOpen() reads them back into the value settleLeftPayment() works from. That
 * looks for the saved sale first, then for lines to bring back, then for a sale saved under
 * another number.
 */
#include "till/openpayment.h"

#include "core/datamodule.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/workstationconf.h"
#include "platform/db/transaction.h"
#include "till/saleentry.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

const QString kSale = u"payment/sale"_s;
const QString kCashier = u"payment/cashier"_s;
const QString kMember = u"payment/member"_s;
const QString kOpened = u"payment/opened"_s;

// A completed till sale (not a suspended one) of the number, with what it took.
std::optional<PaymentOutcome> savedSale(const QString& sql, const QVariantMap& params) {
  const QVariantList row = cachedRow(sql, params);
  if (row.isEmpty()) return std::nullopt;
  return PaymentOutcome{PaymentOutcome::Kind::Saved, row.at(0).toString(), row.at(1).toDouble()};
}

}  // namespace

void notePaymentOpen(const OpenPayment& p) {
  // A note that cannot be written leaves the payment as it was: only a death in it goes untold.
  core::setWorkstationValues({{kSale, p.saleNo}, {kCashier, p.cashier}, {kMember, p.memberSn}, {kOpened, p.openedAt}});
}

void notePaymentDone() {
  core::setWorkstationValues(
      {{kSale, QVariant()}, {kCashier, QVariant()}, {kMember, QVariant()}, {kOpened, QVariant()}});
}

std::optional<OpenPayment> paymentLeftOpen() {
  const QString sale = core::workstationValue(kSale).toString();
  // The sale number alone decides whether a note exists; the other three values may be empty.
  if (sale.isEmpty()) return std::nullopt;
  return OpenPayment{sale, core::workstationValue(kCashier).toString(), core::workstationValue(kMember).toString(),
                     core::workstationValue(kOpened).toString()};
}

PaymentOutcome settleLeftPayment(const OpenPayment& p) {
  // Asked before any line is taken up, so a sale already paid is not offered for payment again.
  if (auto saved = savedSale(u"select gl_djh, pos_sfje from jxc_posxsd where gl_djh = :n and a_name = :a "
                             "and ifnull(pos_note, '') <> 'gd' order by id limit 1"_s,
                             {{u"n"_s, p.saleNo}, {u"a"_s, p.cashier}}))
    return *saved;
  qdb::Transaction t(F_DataModule->ADOConn);
  const bool takenUp = takeUpLeftLines(u"jxc_lsxssp"_s, u"gl_djh"_s, p.saleNo, saleWindow());
  t.commit();
  // Both must hold; otherwise the search goes on to a sale saved under another number.
  if (takenUp && hasSaleLines(p.saleNo)) return {PaymentOutcome::Kind::Unpaid, p.saleNo, 0};
  // With an empty time the condition pos_xsrq >= :t would hold for every dated sale of the
  // cashier, and the newest would be taken for this one.
  if (!p.openedAt.isEmpty()) {
    if (auto saved = savedSale(
            u"select gl_djh, pos_sfje from jxc_posxsd where a_name = :a and pos_xsrq >= :t and gl_djh like 'XS%' "
            "and ifnull(pos_note, '') <> 'gd' order by id desc limit 1"_s,
            {{u"a"_s, p.cashier}, {u"t"_s, p.openedAt}}))
      return *saved;
  }
  // Kind::Nothing with no number and amount 0: neither a saved sale nor lines to pay were found.
  return {};
}

QString unpaidSaleMessage(const QString& saleNo, const QString& total) {
  return u"收银程序上次在付款时意外中断，销售单 %1 没有结账。\n\n这笔销售已经恢复（合计金额：%2），请重新收款。"_s.arg(
      saleNo, total);
}

QString savedSaleMessage(const QString& saleNo, double amount) {
  return u"收银程序上次在付款时意外中断，销售单 %1 已经结账保存（实收金额：%2）。\n\n请不要重复收款；需要小票时请用“补打小票”。"_s
      .arg(saleNo, moneyText(amount));
}

}  // namespace till
