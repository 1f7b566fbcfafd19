/*
 * Defines the four kinds of registration as constant tables: amounts owed by customers, amounts
 * owed to suppliers, customer receipts and supplier payments. Each kind joins a partner
 * description, shared by the two kinds of that side, with its document prefix, captions, questions
 * and report layouts. The objects are built on first use and live until the program ends. Their
 * addresses serve as identities, for registrationDialog() compares them, so callers should pass
 * the references on and not copy the kinds.
 */
#include "accounts/registrationkind.h"

#include "queries/partypicker.h"

using namespace Qt::StringLiterals;

namespace {

// The kind "kh" set here also decides the dialog's balance caption and is passed to
// currentBalance(), so it has to agree with the kind used in the ledger.
const RegistrationPartner& customers() {
  static const RegistrationPartner p{
      u"kh"_s,       u"jxc_khxx"_s, u"kh_sn"_s, u"kh_name"_s, u"kh_forbid"_s, u"客户"_s, queries::customerPartyList(),
      u"tKhName1"_s, u"tkey"_s};
  return p;
}

// The values are matched by position and nearly all are strings, so two swapped entries would
// still compile. Take care with the last two: "tkey" comes second to last here but last for
// customers.
const RegistrationPartner& suppliers() {
  static const RegistrationPartner p{
      u"ghs"_s,  u"jxc_ghsxx"_s, u"ghs_sn"_s, u"ghs_name"_s, u"ghs_forbid"_s, u"供货商"_s, queries::supplierPartyList(),
      u"tkey"_s, u"tkey2"_s};
  return p;
}

}  // namespace

// An amount owed involves no bank account, so the receipt flag is false, the account texts are
// empty and the final pointer is null. These belong together: turning on the flag alone would give
// the dialog an account combo with an empty label.
const RegistrationKind& customerAmountsOwed() {
  // Initialisation is by position, so a field added to the middle of RegistrationKind must be
  // added at the same place in all four tables. Neighbouring strings, or the two whole numbers,
  // can be swapped without an error from the compiler.
  static const RegistrationKind k{customers(),
                                  u"YS"_s,
                                  u"TF_Yskdj"_s,
                                  u"应收款登记"_s,
                                  u"增加应收款"_s,
                                  u"修改应收款"_s,
                                  u"增加应收款"_s,
                                  u"应收款"_s,
                                  false,
                                  u"应收金额"_s,
                                  {},
                                  {},
                                  u"应收款不能为0！"_s,
                                  u"您确定要审核该应收款信息吗！"_s,
                                  u"您确定要取消审核该应收款信息吗！"_s,
                                  u"您确定要删除该应收款信息吗！"_s,
                                  u"增加应收款，客户："_s,
                                  u"修改应收款，客户："_s,
                                  1,
                                  7,
                                  u"ysyfysk.fr3"_s,
                                  u"yskdjb.fr3"_s,
                                  u"应收款登记表"_s,
                                  false,
                                  nullptr};
  return k;
}

// This mirrors the customer table with the supplier partner. The whole numbers are 4 and 9 here,
// against 1 and 7 there, and no number is used twice across the four kinds.
const RegistrationKind& supplierAmountsOwed() {
  static const RegistrationKind k{suppliers(),
                                  u"YF"_s,
                                  u"TF_Yfkdj"_s,
                                  u"应付款登记"_s,
                                  u"增加应付款"_s,
                                  u"修改应付款"_s,
                                  u"增加应付款"_s,
                                  u"应付款"_s,
                                  false,
                                  u"应付金额"_s,
                                  {},
                                  {},
                                  u"应付款不能为0！"_s,
                                  u"您确定要审核该应付款信息吗！"_s,
                                  u"您确定要取消审核该应付款信息吗！"_s,
                                  u"您确定要删除该应付款信息吗！"_s,
                                  u"增加未审核应付款，供货商："_s,
                                  u"修改未审核应付款，供货商："_s,
                                  4,
                                  9,
                                  u"ysyfyfk.fr3"_s,
                                  u"yfkdjb.fr3"_s,
                                  u"应付款登记表"_s,
                                  false,
                                  nullptr};
  return k;
}

// With the receipt flag true, the dialog adds the account combo and labels it with "收款账户：". The
// flag just before the final pointer is true here and false in the other three kinds.
const RegistrationKind& customerReceipts() {
  // customerReceiptSide() runs while this static is being built and only its address is kept. It
  // must return an object that lives as long as the kind, and must not call customerReceipts()
  // itself, since re-entering the initialisation of a static is undefined.
  static const RegistrationKind k{customers(),
                                  u"SK"_s,
                                  u"TF_Ysksk"_s,
                                  u"收款登记"_s,
                                  u"增加收款"_s,
                                  u"修改收款"_s,
                                  u"收款"_s,
                                  {},
                                  true,
                                  u"收款金额"_s,
                                  u"收款方式"_s,
                                  u"收款账户："_s,
                                  u"收款不能为0！"_s,
                                  u"您确定要审核该收款信息吗！"_s,
                                  u"您确定要取消审核该收款信息吗！"_s,
                                  u"您确定要删除该应收款信息吗！"_s,
                                  u"增加收款，客户："_s,
                                  u"修改收款，客户："_s,
                                  2,
                                  8,
                                  u"ysyfskd.fr3"_s,
                                  u"ysksk.fr3"_s,
                                  u"收款登记表"_s,
                                  true,
                                  &customerReceiptSide()};
  return k;
}

// registrationDialog() does not test for this kind but reaches it as the remaining case, so a
// fifth kind would need its own test there. As with receipts, the side object is built during this
// initialisation and must not call back into this function.
const RegistrationKind& supplierPayments() {
  static const RegistrationKind k{suppliers(),
                                  u"FK"_s,
                                  u"TF_Yfkfk"_s,
                                  u"付款登记"_s,
                                  u"增加付款"_s,
                                  u"修改付款"_s,
                                  u"付款"_s,
                                  {},
                                  true,
                                  u"付款金额"_s,
                                  u"付款方式"_s,
                                  u"付款账户："_s,
                                  u"付款不能为0！"_s,
                                  u"您确定要审核该付款信息吗！"_s,
                                  u"您确定要取消审核该付款信息吗！"_s,
                                  u"您确定要删除该付款信息吗！"_s,
                                  u"增加付款，供货商："_s,
                                  u"修改付款，供货商："_s,
                                  5,
                                  10,
                                  u"ysyffkd.fr3"_s,
                                  u"yfkfk.fr3"_s,
                                  u"付款登记表"_s,
                                  false,
                                  &supplierPaymentSide()};
  return k;
}
