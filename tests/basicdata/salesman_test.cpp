/*
 * Tests the salesman form: choosing a staff member lists that person's audited documents with net
 * purchase and sales totals, and gives access to a note and a log. The fixture books documents for
 * S2 and one for somebody else; withSalesman opens the form, picks by typed key and then runs the
 * test's steps. Results are read from the form's labels and from the queries in F_DataModule,
 * which are refilled by the next pick, so they have to be checked before it. The warehouse
 * switches csShtc and csCgyh are globals, cleared after each test.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "basicdata/staff/ywygl.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// S2 has one audited document of each of four kinds. CJ2 (pending) and XS9 (another salesman)
// carry large amounts, so counting either by mistake would show plainly in the totals.
class SalesmanTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    execSql(
        "insert into jxc_user (u_sn, u_name, u_jm, u_duty, u_tele, ck_sn) values ('S2', '李强', 'lq', '销售', '555', "
        "'-1')");
    // Li's documents: audited ones of every kind, one pending receipt, and one of another salesman.
    doc("jxc_jhd", "j_sn", "j_yfje", "j_status", "CJ1", 100, 1, "S2");
    doc("jxc_jhd", "j_sn", "j_yfje", "j_status", "CJ2", 500, 0, "S2");
    // Returns are booked with negative amounts, so a plain sum already gives the net figure.
    doc("jxc_thd", "gl_djh", "th_yfje", "th_status", "CT1", -30, 1, "S2");
    doc("jxc_lsxsd", "gl_djh", "ls_yfje", "ls_status", "XS1", 80.5, 1, "S2");
    doc("jxc_xsthd", "gl_djh", "th_yfje", "th_status", "XT1", -20, 1, "S2");
    doc("jxc_lsxsd", "gl_djh", "ls_yfje", "ls_status", "XS9", 999, 1, "100001");
    // A ledger line for CJ1, the document that comes first in the list.
    execSql("insert into jxc_goodslist (gl_djh, g_sn, gl_dj, gl_sl, gl_zje) values ('CJ1', 'G1', 10, 10, 100)");
  }
  void TearDown() override {
    csShtc.clear();
    csCgyh.clear();
    FormTest::TearDown();
  }
  // Each document table names its number, amount and status columns differently, so the caller
  // passes them. They are put into the statement as text because SQL cannot bind identifiers; the
  // values are bound. Every document lands in warehouse 100001, and a test that needs another one
  // updates the row afterwards.
  static void doc(const char* table, const char* number, const char* due, const char* status, const char* no,
                  double amount, int audited, const char* salesman) {
    execSql(u"insert into %1 (%2, %3, %4, u_sn, ck_sn) values (:no, :amount, :status, :sn, '100001')"_s.arg(
                QString::fromLatin1(table), QString::fromLatin1(number), QString::fromLatin1(due),
                QString::fromLatin1(status)),
            {{"no", no}, {"amount", amount}, {"status", audited}, {"sn", salesman}});
  }
  static QString label(const char* name) { return F_Ywygl()->control<QLabel>(QString::fromLatin1(name))->text(); }
  // One column of a query as a list in row order, so a single comparison covers content, order and
  // row count.
  static QStringList column(const qdb::Query& q, const QString& name) {
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r) values << q.value(r, name).toString();
    return values;
  }
  // Shows the form, picks the salesman by typing his short code, and runs the steps.
  void withSalesman(const QString& key, const std::function<void(TF_Ywygl&)>& steps) {
    // Typing must bring up the picker panel; btnGhs1OKClick then takes the offered row, and the
    // steps start with the salesman already chosen.
    runner.expect([&](QDialog&) {
      TF_Ywygl& f = *F_Ywygl();
      auto* tkey = f.control<QLineEdit>("tkey");
      tkey->setFocus();
      QTest::keyClicks(tkey, key);
      EXPECT_TRUE(f.control<QWidget>("RzPanel_Ywy")->isVisible());
      f.btnGhs1OKClick();
      steps(f);
    });
    qui::runModal(*F_Ywygl());
  }
};

}  // namespace

TEST_F(SalesmanTest, ListsTheAuditedDocumentsAndTheirNetTotals) {
  withSalesman("lq", [&](TF_Ywygl& f) {
    EXPECT_EQ(passDjh, "S2");
    EXPECT_EQ(label("u_name"), "李强");
    EXPECT_EQ(label("u_duty"), "销售");
    const qdb::Query& docs = F_DataModule->Q_Ywygl1;
    // The list mixes four tables, and zflx tells the kind of each row. CJ2 and XS9 must be absent.
    EXPECT_EQ(column(docs, "djh"), QStringList({"CJ1", "CT1", "XS1", "XT1"}));
    EXPECT_EQ(column(docs, "zflx"), QStringList({"采购进货", "采购退货", "商品销售", "销售退货"}));
    EXPECT_EQ(column(docs, "ck_name"), QStringList(4, "主仓库"));
    // 100 - 30 and 80.5 - 20: the pending receipt and the other salesman's sale don't count.
    EXPECT_EQ(label("cgje"), "70.00");
    EXPECT_EQ(label("xsje"), "60.50");
    // The first document's ledger lines.
    EXPECT_EQ(column(F_DataModule->Q_Ywygl2, "g_sn"), QStringList({"G1"}));
    // The lines of the first document are there without any row having been clicked.
    EXPECT_EQ(f.control<qui::DataGrid>("cxGrid12")->recordCount(), 1);
  });
}

TEST_F(SalesmanTest, TotalsWithoutDocumentsAndOfExactlyZero) {
  execSql("insert into jxc_user (u_sn, u_name, u_jm) values ('S3', '王五', 'ww')");
  // Pending, so S3 has a document but none that counts: the list is empty and both totals still
  // read 0.00.
  doc("jxc_jhd", "j_sn", "j_yfje", "j_status", "CJ3", 40, 0, "S3");
  withSalesman("ww", [&](TF_Ywygl&) {
    EXPECT_TRUE(F_DataModule->Q_Ywygl1.isEmpty());
    EXPECT_EQ(label("cgje"), "0.00");
    EXPECT_EQ(label("xsje"), "0.00");
  });
  // Now two audited documents cancel out, 40 - 40 = 0. The form is opened again so that it loads
  // them.
  doc("jxc_jhd", "j_sn", "j_yfje", "j_status", "CJ4", 40, 1, "S3");
  doc("jxc_thd", "gl_djh", "th_yfje", "th_status", "CT4", -40, 1, "S3");
  withSalesman("ww", [&](TF_Ywygl&) {
    EXPECT_EQ(F_DataModule->Q_Ywygl1.recordCount(), 2);
    EXPECT_EQ(label("cgje"), "0.00") << "a total of exactly 0 shows as one";
  });
}

TEST_F(SalesmanTest, BoundOperatorPicksOnlyStaffOfHisWarehouses) {
  execSql("insert into jxc_user (u_sn, u_name, ck_sn) values ('S4', '赵六', '100002')");
  // Makes operator 7 an owner of warehouse 100001, while S4 belongs to 100002.
  execSql("update jxc_ckxx set ck_asn = '7,' where ck_sn = '100001'");
  csShtc = "True";
  loginAs("7", "clerk", "200001");
  openSalesmanPicker();
  const QStringList names = column(F_DataModule->Q_User, "u_sn");
  EXPECT_TRUE(names.contains("S2"));  // bound to every warehouse
  EXPECT_FALSE(names.contains("S4"));
  // Bound to warehouses, he sees the documents of his own warehouse only.
  doc("jxc_lsxsd", "gl_djh", "ls_yfje", "ls_status", "XS7", 10, 1, "S2");
  // Moved to the warehouse that operator 7 does not own, since the helper books everything in
  // 100001.
  execSql("update jxc_lsxsd set ck_sn = '100002' where gl_djh = 'XS7'");
  csCgyh = "1";
  openSalesmanDocuments("S2");
  EXPECT_EQ(column(F_DataModule->Q_Ywygl1, "djh"), QStringList({"CJ1", "CT1", "XS1", "XT1"}));
  // The same data seen by admin: S4 and XS7 both appear, so it was the operator's warehouses that
  // hid them above.
  loginAs("100001", "admin", "100001");
  openSalesmanPicker();
  EXPECT_TRUE(column(F_DataModule->Q_User, "u_sn").contains("S4"));
  openSalesmanDocuments("S2");
  EXPECT_TRUE(column(F_DataModule->Q_Ywygl1, "djh").contains("XS7"));
}

TEST_F(SalesmanTest, NoteAndLog) {
  withSalesman("lq", [&](TF_Ywygl& f) {
    f.control<QTabWidget>("cxPage")->setCurrentIndex(1);
    // Modify and delete do nothing on an empty log.
    prompts.strict();
    f.btnModiClick();
    f.btnDeleClick();
    // The one dialog counted is the salesman form itself, so neither click opened another.
    EXPECT_EQ(runner.dialogsRun().size(), 1);

    // The surrounding blanks must be gone from the stored note.
    f.control<QPlainTextEdit>("tnote")->setPlainText("  常跑南区  ");
    click(f, "btnSave");
    EXPECT_EQ(value("select u_note from jxc_user where u_sn = 'S2'"), "常跑南区");

    prompts.expectMessage("日志内容必须填写！");
    // One dialog, two tries: OK on an empty text is refused and leaves it open, then OK with a
    // text saves.
    runner.expect([&](QDialog& d) {
      auto& log = static_cast<qui::BaseForm&>(d);
      click(log, "btnOK");
      EXPECT_TRUE(d.isVisible());
      log.control<QPlainTextEdit>("tnote")->setPlainText(" 拜访客户'A' ");
      click(log, "btnOK");
    });
    click(f, "btnAdd");
    prompts.verifyDone();
    // The stored entry carries today's date and the chosen salesman's number. Its text is trimmed,
    // and both straight quotes have become the same ‘ mark.
    EXPECT_EQ(value("select rz_rq || '|' || rz_note || '|' || u_sn from jxc_ywyrz"),
              qos::Clock::today().toString("yyyy-MM-dd") + "|拜访客户‘A‘|S2");
    EXPECT_EQ(f.control<qui::DataGrid>("cxGrid21")->recordCount(), 1);

    // The dialog opens with the text as stored, quotes already replaced, and saving changes that
    // entry.
    runner.expect([&](QDialog& d) {
      auto& log = static_cast<qui::BaseForm&>(d);
      EXPECT_EQ(log.control<QPlainTextEdit>("tnote")->toPlainText(), "拜访客户‘A‘");
      log.control<QPlainTextEdit>("tnote")->setPlainText("回访");
      click(log, "btnOK");
    });
    click(f, "btnModi");
    EXPECT_EQ(value("select rz_note from jxc_ywyrz"), "回访");

    // Answering no keeps the entry; the same click answered yes removes it.
    prompts.answer("您确定要删除该日志信息吗！", false);
    click(f, "btnDele");
    EXPECT_EQ(value("select count(*) from jxc_ywyrz"), "1");
    prompts.answer("您确定要删除该日志信息吗！", true);
    click(f, "btnDele");
    EXPECT_EQ(value("select count(*) from jxc_ywyrz"), "0");
  });
}

TEST_F(SalesmanTest, ListedDocumentsPrintWithTheirKindsTemplate) {
  // The templates are copied to where the program looks for its reports, under the test's program
  // folder.
  QDir().mkpath(programDir() + "report");
  for (const char* t : {"cgjh.fr3", "cgth.fr3", "spxs.fr3", "xsth.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + "/report/" + t, programDir() + "report/" + t);
  QStringList printed;
  // Records which template each print chose instead of showing a preview.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    printed << QFileInfo(report.fileName()).fileName();
    return 0;
  });
  withSalesman("lq", [&](TF_Ywygl& f) {
    const qdb::Query& docs = F_DataModule->Q_Ywygl1;
    for (int r = 0; r < docs.recordCount(); ++r) {
      // btnChaKanClick prints the query's current row, so moving the query selects the document.
      F_DataModule->Q_Ywygl1.moveTo(r);
      f.btnChaKanClick();
    }
    // Not from the log page.
    f.control<QTabWidget>("cxPage")->setCurrentIndex(1);
    // This click must add nothing: four names are expected for the four documents.
    f.btnChaKanClick();
  });
  qreport::setPreviewHook({});
  EXPECT_EQ(printed, QStringList({"cgjh.fr3", "cgth.fr3", "spxs.fr3", "xsth.fr3"}));
  // The print's query must not stay open after the last document.
  EXPECT_FALSE(F_DataModule->Q_GoodsPrin.isOpen());
}

// The note page shows the salesman chosen, and 保存 writes his row, even when the picker was
// filtered to another staff member afterwards and left without a choice.
TEST_F(SalesmanTest, TheNotePageShowsAndSavesTheChosenSalesmansNote) {
  // Everybody else gets a different note, so showing or saving the wrong person's row cannot go
  // unnoticed.
  execSql("update jxc_user set u_note = case u_sn when 'S2' then '南区' else '总店' end");
  withSalesman("lq", [&](TF_Ywygl& f) {
    auto* tkey = f.control<QLineEdit>("tkey");
    tkey->clear();
    QTest::keyClicks(tkey, "1000");  // the built-in staff member's number
    EXPECT_TRUE(f.control<QWidget>("RzPanel_Ywy")->isVisible());
    // Escape closes the picker without a choice, so the form must keep S2 although the picker was
    // last filtered to 100001.
    QTest::keyClick(tkey, Qt::Key_Escape);
    EXPECT_FALSE(f.control<QWidget>("RzPanel_Ywy")->isVisible());
    f.control<QTabWidget>("cxPage")->setCurrentIndex(1);
    auto* note = f.control<QPlainTextEdit>("tnote");
    EXPECT_EQ(note->toPlainText(), "南区");
    note->setPlainText("南区和东区");
    click(f, "btnSave");
  });
  // Columns are joined by a colon and rows by a blank. Only S2's note has changed; 100001 still
  // has 总店.
  EXPECT_EQ(tableText("select u_sn, u_note from jxc_user order by u_sn", {}, ":", " "), "100001:总店 S2:南区和东区");
}
