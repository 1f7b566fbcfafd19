/*
 * Edits the branch's number and name in jxc_fd. formActivate() loads the stored row into the two
 * fields; saveValue() checks them and writes them back, returning false with the focus on the
 * faulty field when one is empty, so that nothing is stored.
 */
#include "admin/fdsz.h"

#include <QLabel>
#include <QLineEdit>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Fdsz, F_Fdsz)

TF_Fdsz::TF_Fdsz(QWidget* parent) : qui::RecordDialog(QString(), parent) {
  setObjectName(u"F_Fdsz"_s);
  setWindowTitle(u"分店名设置"_s);
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
  tsn_ = new QLineEdit;
  tsn_->setMaxLength(8);
  tname_ = new QLineEdit;
  tname_->setMaxLength(64);
  for (QLineEdit* e : {tsn_, tname_}) qui::refuseReservedPunctuation(e);
  addField(u"分店编号："_s, tsn_, u"tsn"_s);
  addField(u"分店名称："_s, tname_, u"tname"_s);
  auto* note = new QLabel(u"提示：分店编号不能与其他分店编号重复"_s);
  note->setStyleSheet(u"color: red"_s);
  addWideRow(note);
  resize(360, 180);
}

void TF_Fdsz::formActivate() {
  openSelect(u"select fd_sn, fd_name from jxc_fd order by id limit 1"_s);
  tsn_->setText(selectedText(u"fd_sn"_s));
  tname_->setText(selectedText(u"fd_name"_s));
  // QuerySelect belongs to the shared data module, so it is closed once both texts have been
  // copied into the fields.
  F_DataModule->QuerySelect.close();
  tsn_->setFocus();
}

bool TF_Fdsz::saveValue() {
  const QString sn = tsn_->text().trimmed();
  const QString name = tname_->text().trimmed();
  if (sn.isEmpty()) {
    qui::info(u"分店编号不能为空，请重新输入！"_s);
    tsn_->setFocus();
    return false;
  }
  if (name.isEmpty()) {
    qui::info(u"分店名称不能为空，请重新输入！"_s);
    tname_->setFocus();
    return false;
  }
  const QVariantMap values{{u"sn"_s, safeText(sn)}, {u"name"_s, safeText(name)}};
  {
    // The count and the write that depends on it share one transaction. An empty table gets its
    // first row; otherwise the existing data are updated.
    qdb::Transaction transaction(F_DataModule->ADOConn);
    // queryValue() hands the count back as text, hence the comparison with "0".
    if (queryValue(u"select count(*) from jxc_fd"_s) == u"0")
      execSql(u"insert into jxc_fd (fd_sn, fd_name, fd_dcrq) values (:sn, :name, '')"_s, values);
    else
      execSql(u"update jxc_fd set fd_sn = :sn, fd_name = :name"_s, values);
    transaction.commit();
  }
  qui::info(u"保存成功！"_s);
  return true;
}
