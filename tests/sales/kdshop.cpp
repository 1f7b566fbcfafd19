/*
 * Puts the sender's company and a blank print layout on top of the sale shop, then gives the
 * waybill tests two ways in. One writes and reads jxc_kdd rows directly, past the dialog; the
 * other drives an open dialog through its widgets. The widgets are found by object name, which is
 * the column name, so the same string names a field in the table and on the form. Nothing here
 * presses save: a test fills the dialog, confirms it and then reads the row back.
 */
#include "tests/sales/kdshop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/company.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "sales/kdddysele.h"

using namespace Qt::StringLiterals;

void WaybillShopTest::SetUp() {
  SaleShopTest::SetUp();
  saveOwnCompany({.name = u"星河五金商行"_s, .tele = u"0731-555"_s, .address = u"解放路8号"_s});
  // QFile::copy creates no folders, so report/ has to exist first. It also leaves a file already
  // at the target as it is.
  QDir().mkpath(programDir() + u"report"_s);
  QFile::copy(QCoreApplication::applicationDirPath() + u"/report/kdblank.fr3"_s,
              programDir() + u"report/kdblank.fr3"_s);
}

void WaybillShopTest::TearDown() { SaleShopTest::TearDown(); }

qint64 WaybillShopTest::addWaybill(const QVariantMap& values) {
  QVariantMap row{{u"kd_dh"_s, u"SF001"_s},
                  {u"kg_sn"_s, u"1001"_s},
                  {u"kd_rq"_s, kToday},
                  {u"kd_zl"_s, 1},
                  {u"kd_je"_s, 10},
                  {u"kd_jjr"_s, u"林工"_s},
                  {u"kd_src"_s, u"长沙"_s},
                  {u"kd_dwmc"_s, u"星河五金商行"_s},
                  {u"kd_address"_s, u"北门路"_s},
                  {u"kd_tele"_s, u"0731-111"_s},
                  {u"kd_mobile"_s, u""_s},
                  {u"kd_zip"_s, u""_s},
                  {u"kd_sjr"_s, u"周女士"_s},
                  {u"kd_dest"_s, u"武汉"_s},
                  {u"kd_dwmc2"_s, u"东湖商店"_s},
                  {u"kd_address2"_s, u"东湖路"_s},
                  {u"kd_tele2"_s, u"027-222"_s},
                  {u"kd_mobile2"_s, u""_s},
                  {u"kd_zip2"_s, u""_s},
                  {u"kd_note"_s, u""_s},
                  {u"gl_djh"_s, u""_s},
                  {u"a_name"_s, u"other"_s}};
  // insert replaces the value of a key already present, so {{"kd_dh", "SF002"}} changes the number
  // alone; a key not listed above becomes one more column of the insert.
  for (auto it = values.begin(); it != values.end(); ++it) row.insert(it.key(), it.value());
  return docs::insertRow(u"jxc_kdd"_s, row);
}

QVariantMap WaybillShopTest::waybill(qint64 id) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select * from jxc_kdd where id = :id"_s, {{u"id"_s, id}});
  QVariantMap row;
  // An unknown id leaves the query empty, so the loop never starts and the caller gets an empty
  // map.
  for (int c = 0; !q.isEmpty() && c < q.columnCount(); ++c) row.insert(q.columnNames().at(c), q.value(0, c));
  return row;
}

int WaybillShopTest::waybills() { return count(u"jxc_kdd"_s); }

// On an empty table max(id) is null, which reads as 0 here.
qint64 WaybillShopTest::lastWaybillId() { return value(u"select max(id) from jxc_kdd"_s).toLongLong(); }

void WaybillShopTest::setField(TF_Kdddy_Sele& dialog, const QString& column, const QString& text) {
  // The memo is looked for first; a column without one is taken to be a line edit.
  if (auto* memo = dialog.findChild<QPlainTextEdit*>(column))
    memo->setPlainText(text);
  else
    dialog.control<QLineEdit>(column)->setText(text);
}

QString WaybillShopTest::field(TF_Kdddy_Sele& dialog, const QString& column) {
  if (auto* memo = dialog.findChild<QPlainTextEdit*>(column)) return memo->toPlainText();
  return dialog.control<QLineEdit>(column)->text();
}

void WaybillShopTest::chooseCompany(TF_Kdddy_Sele& dialog, const QString& name) {
  const int index = dialog.comKdgs->findText(name);
  // ASSERT_GE leaves this helper only, not the calling test, which carries on without a company
  // chosen.
  ASSERT_GE(index, 0) << name.toStdString();
  dialog.comKdgs->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so it is
  // emitted by hand for the handlers connected to it.
  emit dialog.comKdgs->activated(index);
}

// The company and the destination are not touched, so they stay as the dialog proposes them.
void WaybillShopTest::fillRequired(TF_Kdddy_Sele& dialog) {
  setField(dialog, u"kd_jjr"_s, u"林工"_s);
  setField(dialog, u"kd_address"_s, u"北门路"_s);
  setField(dialog, u"kd_tele"_s, u"0731-111"_s);
  setField(dialog, u"kd_sjr"_s, u"周女士"_s);
  setField(dialog, u"kd_address2"_s, u"东湖路"_s);
  setField(dialog, u"kd_tele2"_s, u"0731-222"_s);
}
