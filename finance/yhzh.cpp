/*
 * Shows the accounts with their opening amounts and starts the dialogs and deletions that change
 * them. The list and its dialogs share the current row of Q_Yhzh, so the list must stand on the
 * intended account before a dialog opens. After a change reopenAt rereads the table and goes back
 * to the same account by its number.
 */
#include "finance/yhzh.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/cashaccounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingerror.h"
#include "coreui/displayformat.h"
#include "finance/yhzhdialogs.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;
using finance::currentAccount;

TF_Yhzh::TF_Yhzh(QWidget* parent) : qui::MasterListForm(parent) {
  setWindowTitle(u"现金银行期初建账"_s);
  bindModel(&F_DataModule->D_Yhzh);
  qui::DataGrid* g = grid();
  g->setCaption(u"yh_sn"_s, u"编号"_s);
  g->setCaption(u"yh_type"_s, u"账户类型"_s);
  g->setCaption(u"yh_name"_s, u"账户名称"_s);
  g->setCaption(u"yh_zje"_s, u"期初金额"_s);
  g->setCaption(u"yh_note"_s, u"备注"_s);
  g->setColumnHidden(u"id"_s, true);
  g->setCountCaption(u"合计："_s);
  g->setCountColumn(u"yh_sn"_s);
  g->setCountNumberColumn(u"yh_type"_s);
  btnQcje = qui::namedButton(this, u"btnQcje"_s, u"期初金额"_s);
  btnQcje->setAutoDefault(false);
  btnQcje->setMinimumWidth(80);
  // Puts the button just before the row's last item: with four items it goes in at index 3.
  buttonRow()->insertWidget(buttonRow()->count() - 1, btnQcje);
  connect(btnQcje, &QPushButton::clicked, this, &TF_Yhzh::openingAmountClick);
  resize(640, 420);
}

void TF_Yhzh::formActivate() {
  setMoneyColumnFormat(*grid(), u"yh_zje"_s);
  reopenAt();
}

void TF_Yhzh::formClose() { F_DataModule->Q_Yhzh.close(); }

void TF_Yhzh::reopenAt(const QString& sn) {
  qdb::Query& q = F_DataModule->Q_Yhzh;
  // The number has to be read before the query is opened again, because reopening loses the
  // current row. A closed or empty list gives an empty number, and no account is then looked for.
  const QString at = !sn.isEmpty() ? sn : q.isOpen() && !q.isEmpty() ? currentAccount(u"yh_sn"_s) : QString();
  openQuery(q, u"select yh_sn, yh_type, yh_name, yh_zje, yh_note, id from jxc_yhzh order by id"_s);
  if (!at.isEmpty()) q.locate(u"yh_sn"_s, at);
}

void TF_Yhzh::onAdd() {
  TF_Yhzh_Add* dialog = F_Yhzh_Add();
  qui::runModal(*dialog);
  // An empty number means nothing was added, so the list keeps its row without being reread.
  if (!dialog->savedSn().isEmpty()) reopenAt(dialog->savedSn());
}

void TF_Yhzh::onModify() {
  if (currentAccount(u"yh_name"_s) == u"现金"_s) {
    qui::info(u"“现金”不能修改！"_s);
    return;
  }
  qui::runModal(*F_Yhzh_Modi());
  reopenAt();
}

void TF_Yhzh::onDelete() {
  const QString sn = currentAccount(u"yh_sn"_s);
  // The known obstacles are reported before the user is asked to confirm. deleteCashAccount can
  // still refuse by exception, which is why the list is reread on both outcomes.
  if (const QString refusal = cashAccountDeleteRefusal(sn); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (!qui::question(u"您确定要删除该银行账户吗！"_s)) return;
  try {
    deleteCashAccount(sn);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  reopenAt();
}

void TF_Yhzh::openingAmountClick() {
  if (!hasRows()) return;
  // The question is asked only for an account with movements; without them the dialog opens
  // directly.
  if (cashAccountHasMovements(currentAccount(u"yh_name"_s)) &&
      !qui::question(u"该银行账户已有业务发生，"_s + u"\r\n\r\n"_s + u"建立期初帐将会改变该账户的余额，"_s +
                     u"\r\n\r\n"_s + u"是否继续？"_s))
    return;
  qui::runModal(*F_Yhzh_Qcjz());
  reopenAt();
}

QUARROW_COMMAND_FORM(TF_Yhzh, F_Yhzh)
