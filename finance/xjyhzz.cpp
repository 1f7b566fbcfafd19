/*
 * Collects one transfer between two accounts and posts both sides through a single addCashTransfer
 * call. save checks the accounts, the amount and the handler in that order and stops at the first
 * refusal, with the focus on the field to correct.
 */
#include "finance/xjyhzz.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include "core/globals.h"
#include "core/posting/cashjournal.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

TF_Xjyh_Zz::TF_Xjyh_Zz(QWidget* parent)
    : finance::CashDialog(u"转账"_s, {{u"出款账户："_s, u"comYhzh1"_s}, {u"入款账户："_s, u"comYhzh2"_s}},
                          u"(出款：如借款，转款等款项支出的项目。)"_s, parent) {
  comYhzh1 = accountBox(0);
  comYhzh2 = accountBox(1);
}

void TF_Xjyh_Zz::formActivate() {
  if (!takeShowing()) return;
  fillBoxes();
  resetFields();
  tje->setFocus();
  tje->selectAll();
}

bool TF_Xjyh_Zz::save() {
  // Returns false so that each check can show its message and leave save in one statement.
  const auto refuse = [](const QString& text, QWidget* field) {
    qui::info(text);
    field->setFocus();
    return false;
  };
  CashTransfer t;
  t.source = chosenName(comYhzh1);
  t.target = chosenName(comYhzh2);
  if (t.source == t.target) return refuse(u"出款、入款不能为同一个账户！"_s, comYhzh2);
  t.amount = amount();
  // Negative amounts are refused as well as zero: the direction comes from the two accounts, not
  // from a sign.
  if (t.amount <= 0) return refuse(u"金额必须大于0！"_s, tje);
  if (!handlerChosen()) return refuse(u"请选择经办人！"_s, comUser);
  t.date = dateText();
  t.handler = comUser->currentText();
  t.sourceNote = safeName(tnote->text().trimmed());
  t.targetNote = tnote->text();
  try {
    openMode = addCashTransfer(t, strToBool(csShdj));
  } catch (const PostingRefused& refused) {
    return refuse(refused.message(), tje);
  }
  return true;
}

QUARROW_COMMAND_FORM(TF_Xjyh_Zz, F_Xjyh_Zz)
