/*
 * Edits two stores of print settings in one dialog: the receipt settings in the table
 * jxc_posprint, and the printer and cash drawer settings of this computer in the workstation's
 * settings file. FormActivate fills the controls from both, and btnSaveClick writes the file first
 * and then replaces the table's content. Columns without a visible control pass through hidden
 * controls or the two kept strings, so that a save writes them back. Several combo boxes are
 * stored by index, which makes the order of their entries part of the stored data.
 */
#include "till/posprinset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/workstationconf.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_PosPrinSet, F_PosPrinSet)

namespace {

QLineEdit* prinSetEdit(QWidget* parent, const QString& name, int length) {
  auto* e = qui::named(new QLineEdit(parent), name);
  e->setMaxLength(length);
  return e;
}

QCheckBox* prinSetTick(QWidget* parent, const QString& name, const QString& caption) {
  return qui::named(new QCheckBox(caption, parent), name);
}

int prinSetBit(bool on) { return on ? 1 : 0; }

}  // namespace

TF_PosPrinSet::TF_PosPrinSet(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_PosPrinSet"_s);
  setWindowTitle(u"打印设置"_s);
  auto* page = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  chkZjdy = prinSetTick(this, u"chkZjdy"_s, u"结账后打印销售单"_s);
  tfs = prinSetEdit(this, u"tfs"_s, 1);
  tfs->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]"_s), tfs));
  tfs->setFixedWidth(40);
  comKd = qui::named(new QComboBox(this), u"comKd"_s);
  // The index is what pp_kd holds: 0 for 58mm, 1 for 80mm. Reordering the entries would change the
  // meaning of rows already saved.
  comKd->addItems({u"58mm"_s, u"80mm"_s});
  tbt1 = prinSetEdit(this, u"tbt1"_s, 64);
  tbt2 = prinSetEdit(this, u"tbt2"_s, 64);
  tjz1 = prinSetEdit(this, u"tjz1"_s, 64);
  tjz2 = prinSetEdit(this, u"tjz2"_s, 64);
  chkBzxx = prinSetTick(this, u"chkBzxx"_s, u"小票打印之前先预览"_s);
  for (QLineEdit* e : {tbt1, tbt2, tjz1, tjz2}) e->setMinimumWidth(320);
  form->addRow(chkZjdy);
  form->addRow(u"默认打印小票份数："_s, tfs);
  form->addRow(u"纸张宽度："_s, comKd);
  form->addRow(u"销售单标题1："_s, tbt1);
  form->addRow(u"销售单标题2："_s, tbt2);
  form->addRow(u"销售单脚注1："_s, tjz1);
  form->addRow(u"销售单脚注2："_s, tjz2);
  form->addRow(chkBzxx);
  page->addLayout(form);

  auto* station = new QGroupBox(u"本机小票打印机和钱箱"_s, this);
  auto* stationForm = new QFormLayout(station);
  comDyj = qui::named(new QComboBox(station), u"comDyj"_s);
  comDyj->setMinimumWidth(240);
  comDyfs = qui::named(new QComboBox(station), u"comDyfs"_s);
  // The order must follow till::PrintMode, since showDevices casts the mode to an index and
  // btnSaveClick takes index 1 as ReceiptPrinter.
  comDyfs->addItems({u"普通打印机"_s, u"POS打印机"_s});
  tDyjDevice = prinSetEdit(station, u"tDyjDevice"_s, 200);
  tDyjDevice->setPlaceholderText(u"如 /dev/usb/lp0，空着则送往所选打印机"_s);
  comQx = qui::named(new QComboBox(station), u"comQx"_s);
  // The order must follow till::DrawerWay: the index is cast to and from it.
  comQx->addItems({u"无"_s, u"接小票机"_s, u"接端口"_s});
  comQxPort = qui::named(new QComboBox(station), u"comQxPort"_s);
  comQxPort->addItems(till::devicePortNames());
  auto* drawerRow = new QHBoxLayout;
  drawerRow->addWidget(comQx);
  drawerRow->addWidget(comQxPort);
  drawerRow->addStretch();
  stationForm->addRow(u"选择打印机："_s, comDyj);
  stationForm->addRow(u"打印方式："_s, comDyfs);
  stationForm->addRow(u"打印机设备："_s, tDyjDevice);
  stationForm->addRow(u"钱箱接口："_s, drawerRow);
  auto* note = new QLabel(u"以上设置只属于这台电脑，每台收银机各自设置。"_s, station);
  note->setStyleSheet(u"color: #606060;"_s);
  stationForm->addRow(note);
  page->addWidget(station);
  // Connected only after all four controls exist. Adding the first entries to an empty combo box
  // already changes its index, and enableDeviceFields would then touch pointers not yet set.
  connect(comDyfs, &QComboBox::currentIndexChanged, this, &TF_PosPrinSet::enableDeviceFields);
  connect(comQx, &QComboBox::currentIndexChanged, this, &TF_PosPrinSet::enableDeviceFields);

  chkZdqz = prinSetTick(this, u"chkZdqz"_s, u"POS小票打印完毕后自动切纸"_s);
  tkhs = prinSetEdit(this, u"tkhs"_s, 2);
  tkhs->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), tkhs));
  chkXfjf = prinSetTick(this, u"chkXfjf"_s, u"打印会员消费、积分信息"_s);
  chkJedx = prinSetTick(this, u"chkJedx"_s, u"打印消费金额大写"_s);
  chkFkfs = prinSetTick(this, u"chkFkfs"_s, u"打印付款方式信息"_s);
  chkDkqx = prinSetTick(this, u"chkDkqx"_s, u"自动打开钱箱"_s);
  // Never shown, but still loaded and saved: the save deletes the old row, so a column left out
  // here would lose its value.
  for (QWidget* kept : std::initializer_list<QWidget*>{chkZdqz, tkhs, chkXfjf, chkJedx, chkFkfs, chkDkqx}) kept->hide();

  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_PosPrinSet::btnSaveClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_PosPrinSet::reject);
}

// Loading only when takeShowing() allows it keeps a further activation from overwriting edits that
// are not saved yet.
void TF_PosPrinSet::formActivate() {
  if (takeShowing()) FormActivate();
}

// Loads the table's settings, then the workstation's. With no row in the table only the paper
// width is reset, to the first entry, and the other receipt controls stay as they are. A caller
// other than the two named leaves chkZjdy as enabled as it was; even when disabled it is loaded
// and saved.
void TF_PosPrinSet::FormActivate() {
  comKd->setCurrentIndex(0);
  if (callerForm == u"posxs"_s) chkZjdy->setEnabled(true);
  if (callerForm == u"hygl"_s) chkZjdy->setEnabled(false);
  openSelect(
      u"select pp_zjdy, pp_dkqx, pp_zdqz, pp_dyfs, pp_dyj, pp_kd, pp_bt1, pp_bt2, pp_jz1, pp_jz2, pp_khs, pp_fs, "
      "pp_xfjf, pp_fkfs, pp_jedx, pp_bzxx from jxc_posprint order by id limit 1"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    auto on = [&](const char* column) { return strToBool(q.field(column).asText()); };
    auto text = [&](const char* column) { return q.field(column).asText(); };
    chkZjdy->setChecked(on("pp_zjdy"));
    chkDkqx->setChecked(on("pp_dkqx"));
    chkZdqz->setChecked(on("pp_zdqz"));
    chkXfjf->setChecked(on("pp_xfjf"));
    chkFkfs->setChecked(on("pp_fkfs"));
    chkJedx->setChecked(on("pp_jedx"));
    chkBzxx->setChecked(on("pp_bzxx"));
    // These two columns have no control here: comDyfs and comDyj show the workstation's own
    // choice. The values are held only to be written back.
    keptDyfs_ = text("pp_dyfs");
    keptDyj_ = text("pp_dyj");
    comKd->setCurrentIndex(text("pp_kd").toInt());
    tbt1->setText(text("pp_bt1"));
    tbt2->setText(text("pp_bt2"));
    tjz1->setText(text("pp_jz1"));
    tjz2->setText(text("pp_jz2"));
    tkhs->setText(text("pp_khs"));
    // The round trip through a number turns an empty or non-numeric column into 0.
    tfs->setText(QString::number(text("pp_fs").toInt()));
  }
  q.close();
  showDevices();
  chkZjdy->setFocus();
}

void TF_PosPrinSet::showDevices() {
  const till::WorkstationDevices d = till::workstationDevices();
  comDyj->clear();
  comDyj->addItems(till::installedPrinters());
  // A printer chosen here that is gone from the system stays the choice until another is made.
  if (!d.printer.isEmpty() && comDyj->findText(d.printer) < 0) comDyj->insertItem(0, d.printer);
  // Filling the list has already selected its first printer. When no printer is stored and the
  // list has no empty name, findText gives -1, which clears that selection, so a save does not
  // pick a printer nobody chose.
  comDyj->setCurrentIndex(comDyj->findText(d.printer));
  comDyfs->setCurrentIndex(static_cast<int>(d.printMode));
  tDyjDevice->setText(d.printerDevice);
  comQx->setCurrentIndex(static_cast<int>(d.drawer));
  // A stored port that is not in the list shows as the first entry.
  comQxPort->setCurrentIndex(std::max(0, comQxPort->findText(d.drawerPort)));
  // Needed besides the signals: setting an index that is already current, such as 0 on 0, emits
  // nothing.
  enableDeviceFields();
}

// A disabled field keeps its content, and btnSaveClick still stores it, so switching the mode back
// brings the old device or port up again.
void TF_PosPrinSet::enableDeviceFields() {
  tDyjDevice->setEnabled(comDyfs->currentIndex() == static_cast<int>(till::PrintMode::ReceiptPrinter));
  comQxPort->setEnabled(comQx->currentIndex() == static_cast<int>(till::DrawerWay::Port));
}

void TF_PosPrinSet::btnSaveClick() {
  // Starting from the stored settings keeps whatever this dialog does not edit.
  till::WorkstationDevices devices = till::workstationDevices();
  devices.printer = comDyj->currentText();
  devices.printMode = comDyfs->currentIndex() == 1 ? till::PrintMode::ReceiptPrinter : till::PrintMode::System;
  devices.printerDevice = tDyjDevice->text().trimmed();
  devices.drawer = static_cast<till::DrawerWay>(std::max(0, comQx->currentIndex()));
  devices.drawerPort = comQxPort->currentText();
  // The file goes first: if it cannot be written, the table is untouched and the dialog stays open
  // with the entries.
  if (!till::saveWorkstationDevices(devices)) {
    qui::warning(u"本机的打印设置没有保存：设置文件 %1 无法写入。"_s.arg(core::workstationConfFile()));
    return;
  }
  QString blankLines = tkhs->text().trimmed();
  // An emptied field is saved as 5, and shows as 5 at the next load.
  if (blankLines.isEmpty()) blankLines = u"5"_s;
  // The delete and the insert take effect together at the commit, so other tills do not find the
  // table empty in between. The workstation file, already written, is outside this transaction.
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(u"delete from jxc_posprint"_s);
  execSql(
      u"insert into jxc_posprint (pp_zjdy, pp_dkqx, pp_zdqz, pp_dyfs, pp_dyj, pp_kd, pp_bt1, pp_bt2, pp_jz1, pp_jz2, "
      "pp_khs, pp_fs, pp_xfjf, pp_fkfs, pp_jedx, pp_bzxx) values (:zjdy, :dkqx, :zdqz, :dyfs, :dyj, :kd, :bt1, :bt2, "
      ":jz1, :jz2, :khs, :fs, :xfjf, :fkfs, :jedx, :bzxx)"_s,
      {{u"zjdy"_s, prinSetBit(chkZjdy->isChecked())},
       {u"dkqx"_s, prinSetBit(chkDkqx->isChecked())},
       {u"zdqz"_s, prinSetBit(chkZdqz->isChecked())},
       {u"dyfs"_s, keptDyfs_.toInt()},
       {u"dyj"_s, keptDyj_.toInt()},
       {u"kd"_s, std::max(0, comKd->currentIndex())},
       {u"bt1"_s, tbt1->text().trimmed()},
       {u"bt2"_s, tbt2->text().trimmed()},
       {u"jz1"_s, tjz1->text().trimmed()},
       {u"jz2"_s, tjz2->text().trimmed()},
       {u"khs"_s, blankLines},
       {u"fs"_s, tfs->text()},
       {u"xfjf"_s, prinSetBit(chkXfjf->isChecked())},
       {u"fkfs"_s, prinSetBit(chkFkfs->isChecked())},
       {u"jedx"_s, prinSetBit(chkJedx->isChecked())},
       {u"bzxx"_s, prinSetBit(chkBzxx->isChecked())}});
  // Committed before the message, so that the transaction does not stay open while the user reads
  // it.
  t.commit();
  qui::info(u"保存成功！"_s);
  accept();
}

// F5 and Esc take the same paths as the two buttons; true marks the key as handled.
bool TF_PosPrinSet::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F5:
      btnSaveClick();
      return true;
    case Qt::Key_Escape:
      reject();
      return true;
    default:
      return false;
  }
}
