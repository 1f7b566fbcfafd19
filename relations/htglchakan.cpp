/*
 * Shows one contract read-only and opens its attachment on a click. Activation fills the labels
 * from a single row and keeps the contract's type and its attachment names in members. The click
 * handler works from those members alone, so it depends on an activation having run before it. The
 * type decides both the party table that is joined and the folder a fetched file goes to.
 */
#include "relations/htglchakan.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/os/desktop.h"
#include "platform/os/filename.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "relations/contractside.h"
#include "relations/ftpsettings.h"

using namespace Qt::StringLiterals;

TF_Htgl_Chakan::TF_Htgl_Chakan(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"合同查看"_s);
  labDw = qui::namedLabel(nullptr, u"labDw"_s);
  labUser = qui::namedLabel(nullptr, u"labUser"_s);
  labRq = qui::namedLabel(nullptr, u"labRq"_s);
  labName = qui::namedLabel(nullptr, u"labName"_s);
  labFj = qui::namedButton(nullptr, u"labFj"_s, QString());
  labFj->setFlat(true);
  labFj->setCursor(Qt::PointingHandCursor);
  labFj->setStyleSheet(u"color: blue; text-decoration: underline; text-align: left"_s);
  tnote = qui::named(new QPlainTextEdit, u"tnote"_s);
  tnote->setReadOnly(true);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);
  auto* fields = new QFormLayout;
  fields->addRow(u"合同单位："_s, labDw);
  fields->addRow(u"经办人："_s, labUser);
  fields->addRow(u"合同日期："_s, labRq);
  fields->addRow(u"合同名称："_s, labName);
  fields->addRow(u"合同附件："_s, labFj);
  fields->addRow(u"合同内容："_s, tnote);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);
  resize(560, 400);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(labFj, &QPushButton::clicked, this, &TF_Htgl_Chakan::openAttachment);
}

void TF_Htgl_Chakan::formActivate() {
  if (!takeShowing()) return;
  // The type is read first, because the next statement needs its side's table, name column and key
  // column before it can be built.
  type_ = queryValue(u"select ht_type from jxc_htgl where ht_sn = :sn"_s, {{u"sn"_s, openParam}});
  const queries::PartyList& p = relations::contractSideOfType(type_).parties;
  // Table and column names can't be bound as parameters, so they go in through arg(), while the
  // key is bound. The left joins keep the contract's row when its party or handler is gone. The
  // fields below are read by position, so a new column belongs at the end.
  openSelect(
      u"select b.%1, c.u_name, a.ht_rq, a.ht_name, a.ht_fjname, a.ht_note, a.ht_path, a.ht_fujian "
      "from jxc_htgl a left join %2 b on b.%3 = a.ghs_sn left join jxc_user c on c.u_sn = a.u_sn "
      "where a.ht_sn = :sn"_s.arg(p.name, p.table, p.key),
      {{u"sn"_s, openParam}});
  qdb::Query& q = F_DataModule->QuerySelect;
  // Without a row every field is emptied, so nothing of an earlier contract stays, and the empty
  // storedName_ makes a click on the attachment do nothing.
  const bool found = !q.eof();
  labDw->setText(found ? q.field(0).asText() : QString());
  labUser->setText(found ? q.field(1).asText() : QString());
  labRq->setText(found ? q.field(2).asText() : QString());
  labName->setText(found ? q.field(3).asText() : QString());
  sourceName_ = found ? q.field(4).asText() : QString();
  labFj->setText(sourceName_);
  tnote->setPlainText(found ? q.field(5).asText() : QString());
  path_ = found ? q.field(6).asText() : QString();
  storedName_ = found ? q.field(7).asText() : QString();
  // The query belongs to the data module and not to this form, so its values are copied out before
  // it is closed.
  q.close();
  btnCancel->setFocus();
}

void TF_Htgl_Chakan::openAttachment() {
  if (storedName_.isEmpty()) return;
  const relations::FtpSettings ftp = relations::readFtpSettings();
  QString file;
  if (ftp.serverSet()) {
    // The server's copy comes into the side's folder under its source name.
    if (!qos::isPlainFileName(sourceName_)) return qui::info(u"合同附件的文件名无效！"_s);
    const QString folder = qos::dataSubDir(relations::contractSideOfType(type_).folder);
    QDir().mkpath(folder);
    file = folder + sourceName_;
    // Nothing is taken while the file comes in (the window keeps painting).
    setEnabled(false);
    const bool fetched = relations::downloadAttachment(ftp, storedName_, file);
    setEnabled(true);
    if (!fetched) qui::info(u"FTP连接失败！"_s);
    // What the folder holds under that name is opened, also after a failure.
    if (!QFileInfo(file).isFile()) return;
  } else {
    // Without a server the file is looked up where the contract recorded it. An empty path and a
    // missing file end in the same message.
    file = contractAttachmentPath(path_, storedName_);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return qui::info(u"合同附件文件不存在！"_s);
  }
  qos::openWithDesktop(file);
}

QUARROW_COMMAND_FORM(TF_Htgl_Chakan, F_Htgl_Chakan)
