/*
 * Builds a shop with a fixed clock and known settings around each finance test and drives the cash
 * and bank journal window through its dialogs. A helper such as enterPayIn hands its filling code
 * to payIn, which queues it and clicks the button; F5 saves, and the new number comes back through
 * the global openMode. Other helpers go round the window, writing rows by SQL or reading grids,
 * tables and printed text back for the checks. The clock and several settings are globals that
 * outlive a test, so what SetUp changes there matters to the tests that follow.
 */
#include "tests/finance/financeshop.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/company.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "finance/xjyh.h"
#include "finance/xjyhentry.h"
#include "finance/xjyhzz.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

void FinanceTest::SetUp() {
  FormTest::SetUp();
  // Default periods follow this day: the journal opens on 2025-03-01 to 2025-03-04.
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  moneyDecimals = 2;
  qtyDecimals = 2;
  csShdj = u"0"_s;
  csBcqdy = u"0"_s;
  csKp = u"False"_s;
  saveOwnCompany({.name = u"小店"_s, .shortName = u"小店"_s});
  // Dated the first of the month, the opening rows come before documents of later days in the
  // running balance and fall within the period the window opens on.
  execSql(u"update jxc_xjyh set xj_rq = '2025-03-01' where xj_dlx = '期初金额'"_s);
  // QFile::copy creates no folders, so the target must exist first. It also never overwrites: a
  // layout already there stays as it is.
  QDir().mkpath(qos::programDir() + u"/report"_s);
  for (const char* layout : {"xjyhd.fr3", "xjyhdsh.fr3", "xjyhmxb.fr3", "xjyhhzb.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(layout),
                qos::programDir() + u"/report/"_s + QString::fromLatin1(layout));
}

// Own globals are put back before the base class takes its part down, the reverse of SetUp.
void FinanceTest::TearDown() {
  qos::Clock::reset();
  for (QString* p : {&csShdj, &csBcqdy, &csKp}) p->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

void FinanceTest::openJournal(const std::function<void(TF_Xjyh&)>& body) { drive.command<TF_Xjyh>(u"xjyh"_s, body); }

// The journal opens on the statistics tab, where the pending commands are hidden, so the first tab
// is shown before the click. The body is queued ahead of the click because the dialog runs within
// it.
void FinanceTest::payIn(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Jk&)>& body) {
  journal.cxPage->setCurrentIndex(0);
  runner.expect<TF_Xjyh_Jk>(body);
  journal.btn_Jk->click();
}

void FinanceTest::payOut(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Ck&)>& body) {
  journal.cxPage->setCurrentIndex(0);
  runner.expect<TF_Xjyh_Ck>(body);
  journal.btn_Ck->click();
}

void FinanceTest::transfer(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Zz&)>& body) {
  journal.cxPage->setCurrentIndex(0);
  runner.expect<TF_Xjyh_Zz>(body);
  journal.btn_Zz->click();
}

namespace {

// The dialogs share the names of the date, amount and note fields but not of the account box, so
// the caller passes the box: comYhzh for a pay-in or pay-out, comYhzh2 for the receiving side of a
// transfer.
template <class Dialog>
void fillEntry(Dialog& d, QComboBox* account, const QString& name, double amount, const QDate& date,
               const QString& note) {
  d.tdate->setDate(date);
  // The name must be in the box. findText gives -1 for an unknown one, which leaves no account
  // chosen instead of failing here.
  account->setCurrentIndex(account->findText(name));
  d.tje->setValue(amount);
  d.tnote->setText(note);
  // F5 saves, so every field has to be filled by now.
  QTest::keyClick(&d, Qt::Key_F5);
}

}  // namespace

QString FinanceTest::enterPayIn(TF_Xjyh& journal, const QString& account, double amount, const QDate& date,
                                const QString& note) {
  QString number;
  payIn(journal, [&](TF_Xjyh_Jk& d) {
    fillEntry(d, d.comYhzh, account, amount, date, note);
    // Read straight after the save, while the dialog's body still runs; number lives outside the
    // body to carry it out.
    number = openMode;
  });
  return number;
}

// The amount is passed as a positive figure and stored negated: 20 becomes a row of -20.
QString FinanceTest::enterPayOut(TF_Xjyh& journal, const QString& account, double amount, const QDate& date) {
  QString number;
  payOut(journal, [&](TF_Xjyh_Ck& d) {
    fillEntry(d, d.comYhzh, account, amount, date, {});
    number = openMode;
  });
  return number;
}

QString FinanceTest::enterTransfer(TF_Xjyh& journal, const QString& from, const QString& to, double amount,
                                   const QDate& date, const QString& note) {
  QString number;
  transfer(journal, [&](TF_Xjyh_Zz& d) {
    // Set before fillEntry, which ends with the save.
    d.comYhzh1->setCurrentIndex(d.comYhzh1->findText(from));
    fillEntry(d, d.comYhzh2, to, amount, date, note);
    number = openMode;
  });
  return number;
}

// The two rows of a transfer share one number, and auditing whichever row is found audits both.
void FinanceTest::audit(TF_Xjyh& journal, const QString& docNo) {
  journal.cxPage->setCurrentIndex(0);
  const int row = FormDriver::rowOf(*journal.cxGrid1, u"gl_djh"_s, docNo);
  ASSERT_GE(row, 0) << docNo.toStdString();
  FormDriver::clickRow(*journal.cxGrid1, row);
  prompts.answer(u"您确定要审核当前信息吗！"_s, true);
  journal.btn_Check->click();
}

void FinanceTest::cashSale(const QString& docNo, const QString& date, double paid, const QString& account) {
  // Inserted only if absent, so one test can post several sales of the same goods.
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_kc, g_pjjj, g_jj, g_scjj, g_cgpl, g_xspl, "
      "g_tssp) select 'G1', '商品', 'jm', '6901', '个', 0, 0, 5, 0, 0, 0, 0 "
      "where not exists (select 1 from jxc_goods where g_sn = 'G1')"_s);
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
      "a_name, ls_fpje, ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, "
      "'100001', '100001', :d, :paid, :paid, 0, 0, '100001', '', 'admin', 0, '', 0, 0, '', 1, 1, :account, '')"_s,
      {{u"no"_s, docNo}, {u"d"_s, date}, {u"paid"_s, paid}, {u"account"_s, account}});
  // One piece at the price paid, so head and line agree: 50 paid gives a line total of 50.
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
      "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, 'G1', 1, :paid, :paid, :paid, 0, :paid, "
      "0, 1, 0, 1, :paid, 5, 5, '', 'admin')"_s,
      {{u"no"_s, docNo}, {u"paid"_s, paid}});
  // Posting gets just the number, so head and line must both be stored before it.
  postSale(docNo);
}

// Rows after the opening one keep their balances, so call this before anything is posted to the
// account.
void FinanceTest::setOpening(const QString& account, double amount) {
  execSql(u"update jxc_xjyh set xj_je = :a, xj_ljje = :a where xj_kmmc = :n and xj_dlx = '期初金额'"_s,
          {{u"a"_s, amount}, {u"n"_s, account}});
}

// Rows of one date follow their id. QString::number keeps six significant digits, so expected
// texts such as "1080" hold only for amounts that fit.
QList<QStringList> FinanceTest::ledger(const QString& account) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select xj_dlx, xj_je, xj_ljje from jxc_xjyh where xj_kmmc = :a and xj_chk = '1' order by xj_rq, id"_s,
            {{u"a"_s, account}});
  QList<QStringList> rows;
  for (q.first(); !q.eof(); q.next())
    rows << QStringList{q.field(0).asText(), QString::number(q.field(1).asNumber()),
                        QString::number(q.field(2).asNumber())};
  return rows;
}

// The account is needed because a transfer has a row in each of two accounts under one number.
double FinanceTest::balanceAfter(const QString& docNo, const QString& account) {
  return number(u"select xj_ljje from jxc_xjyh where gl_djh = :n and xj_kmmc = :a"_s,
                {{u"n"_s, docNo}, {u"a"_s, account}});
}

double FinanceTest::number(const QString& sql, const QVariantMap& params) { return value(sql, params).toDouble(); }

QStringList FinanceTest::column(const qui::DataGrid& grid, const QString& name) {
  QStringList out;
  for (int r = 0; r < grid.query()->recordCount(); ++r) out << grid.query()->value(r, name).toString();
  return out;
}

// The hook takes the place of the preview and exports the report to a PDF in a temporary folder,
// whose text is read before the folder goes. If print shows no preview, the text stays empty and
// layout keeps its earlier value.
QString FinanceTest::printed(const std::function<void()>& print, QString* layout) {
  QTemporaryDir out;
  QString text;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    if (layout) *layout = QFileInfo(report.fileName()).fileName();
    report.exportPdf(out.filePath(u"print.pdf"_s));
    text = pdfText(out.filePath(u"print.pdf"_s));
    return 0;
  });
  print();
  // The hook refers to locals of this function, so it has to go before they do.
  qreport::setPreviewHook({});
  return text;
}
