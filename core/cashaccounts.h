#pragma once
// The cash and bank accounts (jxc_yhzh) and their opening rows in the journal (jxc_xjyh,
// kind "期初金额"). The journal and every document name an account by its name, so names and
// types are unique among the accounts, compared as stored (trimmed, shaped by safeName) and
// as the name columns compare (letter case aside). The built-in cash account "现金" is
// neither renamed nor deleted.
//
// Each write runs in one transaction and checks its rules inside it; a refusal is a
// PostingRefused with the operator's text, and nothing is written then.
#include <QString>
#include <optional>

struct CashAccountInput {
  QString type, name, note;  // as typed: trimmed and shaped here
  double opening = 0;
};

// Adds the account (yh_sn from nextSn) and its audited opening row dated openingDate
// ("yyyy-MM-dd"); returns the account's number.
QString addCashAccount(const CashAccountInput& input, const QString& openingDate);

// Rewrites the account's type, name and note, and its opening amount when one is given; the
// opening row takes the amount, name and note, every journal row of the previous name the
// new name, and the account's balances are recomputed from the opening row's date.
void modifyCashAccount(const QString& sn, const CashAccountInput& input, std::optional<double> opening);

// Why the account can't be deleted ("现金", or it has movements); empty when it can.
QString cashAccountDeleteRefusal(const QString& sn);
// Deletes the account and its opening row.
void deleteCashAccount(const QString& sn);

// Sets the opening amount of the account and of its opening row, and recomputes the account's
// balances from that row's date.
void setCashOpeningAmount(const QString& sn, double amount);

// True when the journal holds a row of the account's name other than its opening row,
// pending or audited.
bool cashAccountHasMovements(const QString& name);
