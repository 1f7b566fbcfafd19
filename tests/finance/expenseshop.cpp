/*
 * Drives the expenses and income window for the tests built on it, from adding records to choosing
 * them and reading them back. A dialog is always expected first and then opened by its button,
 * because the test's callback runs while the dialog is open. Entering a record fills the dialog,
 * saves with F5 and picks the new number out of openMode before the window clears it. That number
 * then serves to choose the row or read the record. Audited records can also be written straight
 * to the table, past the dialogs and the journal.
 */
#include "tests/finance/expenseshop.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "finance/fyjsr.h"
#include "finance/fyjsrentry.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void ExpenseTest::SetUp() {
  // The base set-up comes first, since the rows and layouts below are added to the shop it
  // prepares.
  FinanceTest::SetUp();
  execSql(u"insert into jxc_user (u_sn, u_name, u_jy) values ('100002', '张三', 0)"_s);
  execSql(u"insert into jxc_dept (de_sn, de_name) values ('100002', '门店')"_s);
  // The layouts are copied from beside the test binary to the program directory. QFile::copy does
  // not overwrite, so a layout already there is kept.
  for (const char* layout : {"fyd.fr3", "fyjsrdsh.fr3", "fyjsrmxb.fr3", "fyjsrhzb.fr3", "gdzc.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(layout),
                qos::programDir() + u"/report/"_s + QString::fromLatin1(layout));
}

void ExpenseTest::TearDown() {
  qreport::setPreviewHook({});
  FinanceTest::TearDown();
}

void ExpenseTest::openExpenses(const std::function<void(TF_Fyjsr&)>& body) {
  drive.command<TF_Fyjsr>(u"fyjsr"_s, body);
}

// Page 0 must be in front for the add button. The body may be captured by reference because it
// runs before the click returns.
void ExpenseTest::addExpense(TF_Fyjsr& window, const std::function<void(ExpenseEntryDialog&)>& body) {
  window.cxPage->setCurrentIndex(0);
  runner.expect<TF_Fyjsr_Add>([&](TF_Fyjsr_Add& d) { body(d); });
  window.btn_AddFy->click();
}

void ExpenseTest::addIncome(TF_Fyjsr& window, const std::function<void(ExpenseEntryDialog&)>& body) {
  window.cxPage->setCurrentIndex(0);
  runner.expect<TF_Fyjsr_Add1>([&](TF_Fyjsr_Add1& d) { body(d); });
  window.btn_AddSr->click();
}

// An empty type keeps the dialog's preselected one. Account and department have no such exception:
// a text that is not found gives -1 and clears the box, so they must match an item exactly.
void ExpenseTest::fill(ExpenseEntryDialog& d, const Entry& e) {
  if (!e.type.isEmpty()) d.comFylx->setCurrentIndex(d.comFylx->findText(e.type));
  d.comYhzh->setCurrentIndex(d.comYhzh->findText(e.account));
  d.comDept->setCurrentIndex(d.comDept->findText(e.dept));
  d.tje->setValue(e.amount);
  d.tdate->setDate(e.date);
  d.tnote->setText(e.note);
}

QString ExpenseTest::enterExpense(TF_Fyjsr& window, const Entry& entry) {
  return enterRecord(window, entry, &ExpenseTest::addExpense);
}

QString ExpenseTest::enterIncome(TF_Fyjsr& window, const Entry& entry) {
  return enterRecord(window, entry, &ExpenseTest::addIncome);
}

// The member pointer selects the expense or the income dialog; filling and saving are the same for
// both through their common base.
QString ExpenseTest::enterRecord(TF_Fyjsr& window, const Entry& entry, AddCommand add) {
  QString number;
  (this->*add)(window, [&](ExpenseEntryDialog& d) {
    fill(d, entry);
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
    // Read here and not after the call, because the window empties openMode once the dialog has
    // closed.
    number = openMode;
  });
  return number;
}

void ExpenseTest::choosePending(TF_Fyjsr& window, const QString& docNo) {
  window.cxPage->setCurrentIndex(0);
  const int row = FormDriver::rowOf(*window.cxGrid1, u"gl_djh"_s, docNo);
  // A failed ASSERT ends this helper without a click, but the calling test carries on.
  ASSERT_GE(row, 0) << docNo.toStdString();
  FormDriver::clickRow(*window.cxGrid1, row);
}

void ExpenseTest::chooseAudited(TF_Fyjsr& window, const QString& docNo) {
  window.cxPage->setCurrentIndex(1);
  // Switches to the detail list, since after the summary was shown cxGrid2 would not be the grid
  // in view.
  window.rbMx->click();
  const int row = FormDriver::rowOf(*window.cxGrid2, u"gl_djh"_s, docNo);
  ASSERT_GE(row, 0) << docNo.toStdString();
  FormDriver::clickRow(*window.cxGrid2, row);
}

// The sign decides the kind: -12 is stored with flag 1 as 费用, 5 with flag 2 as 收入. No journal row
// is written, so a test that needs one inserts it itself.
void ExpenseTest::insertAuditedRecord(const QString& docNo, const QString& date, const QString& type, double amount,
                                      const QString& deptSn) {
  execSql(
      u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, fy_flag, fy_sc, u_sn, de_sn, fy_kmmc, fy_chk, fy_note, "
      "a_name) values (:n, :d, :type, :je, :flag, :sc, '100001', :dept, '现金', '1', '', 'admin')"_s,
      {{u"n"_s, docNo},
       {u"d"_s, date},
       {u"type"_s, type},
       {u"je"_s, amount},
       {u"flag"_s, amount < 0 ? u"1"_s : u"2"_s},
       {u"sc"_s, amount < 0 ? u"费用"_s : u"收入"_s},
       {u"dept"_s, deptSn}});
}

// The columns go into the SQL as text, so expressions work too: count(*) gives 1 for a stored
// record and 0 for a deleted one.
QString ExpenseTest::record(const QString& docNo, const QString& columns, const QString& separator) {
  // A number names one record.
  return tableText(u"select %1 from jxc_yyfy where gl_djh = :n"_s.arg(columns), {{u"n"_s, docNo}}, separator);
}
