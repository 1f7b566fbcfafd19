// Contracts driven through their forms: one made on a purchase receipt with its attachment
// copied beside the program, tied to the receipt on saving and opened from the pending list's
// viewer; the list's search, change and delete; the set-up dialog's refusals.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "documents/pendingtab.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "queries/partypicker.h"
#include "relations/htgl.h"
#include "relations/htglchakan.h"
#include "relations/htglsele.h"
#include "sales/spxs.h"
#include "tests/relations/relationsshop.h"
#include "tests/support/printedrows.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

// Each test drives the real forms and then checks the database rows, the copied attachment files
// and the shared passValue. Dialogs are modal, so the body for the next dialog is queued with
// drive.next, and the answers to prompts and file choosers are queued too, before the click or key
// that brings them up; queued later, they would come too late. A contract is written as soon as
// its set-up dialog is saved, and the document it was made on is tied to it only when that
// document is saved. The tests follow that path for receipts, sales and the contract list, then
// cover refused saves and attachments that must not open.
class ContractsTest : public RelationsShopTest {
 protected:
  // The dialog's name, contents and a new attachment chosen in the file dialog.
  void fillContract(TF_Htgl_Sele& d, const QString& name, const QString& source = {}) {
    d.tname->setText(name);
    d.tnote->setPlainText(u"供货一年"_s);
    if (!source.isEmpty()) {
      // The answer has to be waiting before the click, because the button asks for the file while
      // the click is still being handled.
      files.answerOpen(source);
      d.btnFile->click();
    }
  }
  // The party found in the set-up dialog's panel by typing and taken with F5.
  void pickParty(TF_Htgl_Sele& d, const QString& typed) {
    // F5 has two meanings in this dialog: with the panel open it takes the party found, and
    // afterwards it saves the contract. A test that goes on to save therefore presses F5 a second
    // time.
    drive.press(d, Qt::Key_F2);
    drive.type(d, typed);
    drive.press(d, Qt::Key_F5);
  }
  void inList(const std::function<void(TF_Htgl&)>& body) { drive.command<TF_Htgl>(u"htgl"_s, body); }
  QStringList listed(const TF_Htgl&) const {
    QStringList names;
    // The names are read from the data module's shared query, in its row order, so a check covers
    // the rows the search fetched rather than the grid's painting of them.
    const qdb::Query& q = F_DataModule->Q_GCXshh;
    for (int row = 0; row < q.recordCount(); ++row) names << q.value(row, u"ht_name"_s).toString();
    return names;
  }

  ScriptedFileChooser files;
};

TEST_F(ContractsTest, AReceiptsContractKeepsItsAttachmentAndOpensFromThePendingList) {
  const QString source = sourceFile(u"供货合同.pdf"_s, "合同正文");
  drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& form) {
    QLineEdit* scan = form.control<QLineEdit>(u"tSptm"_s);
    scan->setText(u"690001"_s);
    QTest::keyClick(scan, Qt::Key_Return);
    form.control<QComboBox>(u"comUser"_s)->setCurrentText(u"采购员乙"_s);
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      // The receipt's supplier and handler, the party not to be changed here.
      EXPECT_EQ(d.tdw->text(), u"S"_s);
      EXPECT_FALSE(d.btnDw->isEnabled());
      EXPECT_EQ(d.comUser->currentText(), u"采购员乙"_s);
      EXPECT_EQ(d.tdate->date(), QDate(2025, 3, 4));
      // The blanks around the name are deliberate: the row checked below holds 年度供货 without them.
      fillContract(d, u" 年度供货 "_s, source);
      EXPECT_EQ(d.tpath->text(), source);
      drive.press(d, Qt::Key_F5);
    });
    form.control<QPushButton>(u"btnHt"_s)->click();
    EXPECT_EQ(form.control<QLabel>(u"LHtMsg"_s)->text(), u"合同编号：100001"_s);
    // passValue carries the new contract's number from the dialog to the receipt. Until the
    // receipt is saved it has no number of its own to give, so the contract's gl_djh is still
    // empty.
    EXPECT_EQ(passValue, u"100001"_s) << "kept until the receipt is saved";
    EXPECT_EQ(contractRow(u"100001"_s, u"gl_djh"_s), QString());

    prompts.answer(u"是否确认保存"_s, true);
    drive.press(form, Qt::Key_F5);
    const QString receipt = value(u"select j_sn from jxc_jhd"_s);
    // An assertion rather than an expectation, since the receipt number becomes part of the row
    // expected below. The prefix is CJ followed by the date as 250304.
    ASSERT_TRUE(receipt.startsWith(u"CJ250304"_s));
    EXPECT_EQ(value(u"select ht_sn from jxc_jhd"_s), u"100001"_s);
    EXPECT_TRUE(passValue.isEmpty());
    // The copy is named after the clock down to the millisecond, with the source's extension:
    // 2025-03-04 09:30:00.000 and .pdf give 20250304093000000.pdf. The name the user knew is kept
    // apart in ht_fjname.
    const QString stored = u"20250304093000000.pdf"_s;
    // Joining the columns checks the whole row in one comparison. NDGH is made of the pinyin
    // initials of 年度供货, and the folder is stored with the row, so that folder plus ht_fujian leads
    // to the copy.
    EXPECT_EQ(contractRow(u"100001"_s,
                          u"ht_type || '|' || ghs_sn || '|' || gl_djh || '|' || u_sn || '|' || ht_rq || '|' || ht_name "
                          "|| '|' || ht_jm || '|' || ht_fjname || '|' || ht_fujian || '|' || ht_path"_s),
              u"ghs|100001|"_s + receipt + u"|100002|2025-03-04|年度供货|NDGH|供货合同.pdf|"_s + stored + u"|"_s +
                  contractFolder(u"ghsht"_s));
    EXPECT_EQ(fileText(contractFolder(u"ghsht"_s) + stored), u"合同正文"_s);

    // The pending list's "查看合同" shows it and opens the kept copy.
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    form.cxTab2->runSearch();
    // The contract button works on the pending list's current row, so a row is chosen first.
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    drive.next<TF_Htgl_Chakan>([&](TF_Htgl_Chakan& v) {
      EXPECT_EQ(v.labDw->text(), u"S"_s);
      EXPECT_EQ(v.labUser->text(), u"采购员乙"_s);
      EXPECT_EQ(v.labRq->text(), u"2025-03-04"_s);
      EXPECT_EQ(v.labName->text(), u"年度供货"_s);
      EXPECT_EQ(v.labFj->text(), u"供货合同.pdf"_s);
      EXPECT_EQ(v.tnote->toPlainText(), u"供货一年"_s);
      v.labFj->click();
    });
    form.cxTab2->findChild<QPushButton*>(u"btn_Ht"_s)->click();
    // The label shows the original name, but what gets opened is the time-stamped copy, and just
    // once.
    EXPECT_EQ(opened, QStringList{contractFolder(u"ghsht"_s) + stored});
    EXPECT_EQ(openParam, u"0"_s);
  });
  runner.verifyDone();
}

TEST_F(ContractsTest, AContractMadeOnASaleThatIsNotSavedGoesWithItsAttachment) {
  const QString source = sourceFile(u"销售合同.doc"_s, "x");
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& form) {
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      EXPECT_FALSE(d.btnDw->isEnabled());
      fillContract(d, u"年度销售"_s, source);
      drive.press(d, Qt::Key_F5);
    });
    form.control<QPushButton>(u"btnHt"_s)->click();
    // Row and copy already exist although the sale has not been saved, which is why leaving the
    // sale has to take both away again. A sale's contract has type kh and lies in khht, where a
    // receipt's has ghs and ghsht.
    EXPECT_EQ(contractRow(u"100001"_s, u"ht_type || '|' || ht_fujian"_s), u"kh|20250304093000000.doc"_s);
    EXPECT_TRUE(QFile::exists(contractFolder(u"khht"_s) + u"20250304093000000.doc"_s));
    // Escape leaves the form without saving; the checks after the command then see what closing it
    // cleaned up.
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_htgl"_s), u"0"_s);
  EXPECT_FALSE(QFile::exists(contractFolder(u"khht"_s) + u"20250304093000000.doc"_s));
  EXPECT_TRUE(passValue.isEmpty());
}

TEST_F(ContractsTest, TheListFindsChangesAndDeletesContracts) {
  const QString first = sourceFile(u"a.txt"_s, "first");
  const QString second = sourceFile(u"b.doc"_s, "second");
  inList([&](TF_Htgl& list) {
    EXPECT_EQ(list.period.from->date(), QDate(2025, 3, 1));
    EXPECT_FALSE(list.cxGrid->isColumnHidden(list.cxGrid->columnOf(u"gl_djh"_s))) << "shown while contracts are on";
    // The type chosen in the list also decides the kind of contract added: the new row below is
    // stored as kh.
    list.comHtlx->setCurrentIndex(1);  // 客户合同
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      pickParty(d, u"8801"_s);  // found by telephone
      EXPECT_EQ(d.tdw->text(), u"华联"_s);
      EXPECT_FALSE(d.customerPanel->isVisible());
      fillContract(d, u"维护合同"_s, first);
      drive.press(d, Qt::Key_F5);
    });
    list.btnAdd->click();
    EXPECT_EQ(listed(list), QStringList{u"维护合同"_s});
    EXPECT_EQ(contractRow(u"100001"_s, u"ht_type || '|' || ghs_sn || '|' || ht_fujian"_s),
              u"kh|100002|20250304093000000.txt"_s);
    EXPECT_EQ(fileText(contractFolder(u"khht"_s) + u"20250304093000000.txt"_s), u"first"_s);

    // Changing it without a new file keeps the attachment; a new file points at a new copy
    // and the old one stays.
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      EXPECT_EQ(d.tname->text(), u"维护合同"_s);
      EXPECT_EQ(d.tdw->text(), u"华联"_s);
      // The label joins the folder with the original name, not with the stored one. An empty tpath
      // means that no new file was chosen, and saving then leaves ht_fujian as it was.
      EXPECT_EQ(d.labPath->text(), contractFolder(u"khht"_s) + u"a.txt"_s);
      EXPECT_TRUE(d.tpath->text().isEmpty());
      d.tname->setText(u"维护合同二"_s);
      drive.press(d, Qt::Key_F5);
    });
    list.btnModi->click();
    EXPECT_EQ(contractRow(u"100001"_s, u"ht_name || '|' || ht_fujian"_s), u"维护合同二|20250304093000000.txt"_s);
    // Moving the clock on by a minute shows that the new copy is named by the time of the change:
    // 0930 becomes 0931 in the stored name.
    qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 31)));
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      fillContract(d, u"维护合同二"_s, second);
      drive.press(d, Qt::Key_F5);
    });
    list.btnModi->click();
    EXPECT_EQ(contractRow(u"100001"_s, u"ht_fjname || '|' || ht_fujian"_s), u"b.doc|20250304093100000.doc"_s);
    EXPECT_TRUE(QFile::exists(contractFolder(u"khht"_s) + u"20250304093000000.txt"_s));

    // The key finds by name, short code or party; the supplier contracts are apart.
    struct Case {
      QString key;
      int type;
      QStringList listed;
    };
    // One customer contract exists, 维护合同二 with 华联. The key hl is the party's initials, WHHT the
    // start of the name's initials and 100002 the party's number. A percent sign must match
    // literally and so finds nothing, instead of acting as a wildcard for every row. The empty key
    // with type 0 shows that supplier contracts do not include this one.
    for (const Case& c : {Case{u"hl"_s, 1, {u"维护合同二"_s}}, Case{u"WHHT"_s, 1, {u"维护合同二"_s}},
                          Case{u"100002"_s, 1, {u"维护合同二"_s}}, Case{u"%"_s, 1, {}}, Case{QString(), 0, {}}}) {
      list.tKey->setText(c.key);
      list.comHtlx->setCurrentIndex(c.type);
      list.runSearch();
      EXPECT_EQ(listed(list), c.listed) << c.key.toStdString();
    }

    // Deleting a contract tied to a sale unties the sale, then the row and its file go.
    execSql(u"update jxc_htgl set gl_djh = 'XS25030410001' where ht_sn = '100001'"_s);
    execSql(u"insert into jxc_lsxsd (gl_djh, kh_sn, ht_sn) values ('XS25030410001', '100002', '100001')"_s);
    // This second sale points at another contract and must keep its number, which shows that
    // deleting unties only the sales of the deleted one.
    execSql(u"insert into jxc_lsxsd (gl_djh, kh_sn, ht_sn) values ('XS25030410002', '100002', '100009')"_s);
    // The last search case left the list on type 0 with no rows. The customer type has to be back
    // before there is a row to click.
    list.tKey->clear();
    list.comHtlx->setCurrentIndex(1);
    drive.clickRow(*list.cxGrid, 0);
    // Declining comes first and must leave the row in place; the same button is then pressed again
    // and confirmed.
    prompts.answer(u"您确定要删除该合同信息吗！"_s, false);
    list.btnDele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_htgl"_s), u"1"_s);
    prompts.answer(u"您确定要删除该合同信息吗！"_s, true);
    list.btnDele->click();
    EXPECT_EQ(value(u"select count(*) from jxc_htgl"_s), u"0"_s);
    // The first sale prints nothing after its colon because its ht_sn was emptied, while the
    // second still shows 100009.
    EXPECT_EQ(printedRows(u"%s:%s"_s, u"select gl_djh, ht_sn from jxc_lsxsd order by id"_s),
              u"XS25030410001:,XS25030410002:100009"_s);
    EXPECT_FALSE(QFile::exists(contractFolder(u"khht"_s) + u"20250304093100000.doc"_s));
    EXPECT_TRUE(listed(list).isEmpty());
  });
  prompts.verifyDone();
}

TEST_F(ContractsTest, SavingRefusesWhatIsMissingAndWritesNothing) {
  struct Case {
    const char* name;
    bool party;
    QString contractName;
    bool handler;
    QString refusal;
  };
  // Each case breaks one requirement and meets the others, so the message can be traced to that
  // one. A name of two blanks counts as missing.
  for (const Case& c : {Case{"no party", false, u"合同"_s, true, u"必须选择合同单位！"_s},
                        Case{"blank name", true, u"  "_s, true, u"合同名称必须填写！"_s},
                        Case{"no handler", true, u"合同"_s, false, u"请选择经办人！"_s}}) {
    SCOPED_TRACE(c.name);
    inList([&](TF_Htgl& list) {
      drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
        if (c.party) pickParty(d, u"S"_s);
        d.tname->setText(c.contractName);
        // The dialog opens with a handler already chosen, so this case has to clear the selection;
        // the others leave it alone.
        if (!c.handler) d.comUser->setCurrentIndex(-1);
        prompts.expectMessage(c.refusal);
        drive.press(d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
      });
      list.btnAdd->click();
    });
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_htgl"_s), u"0"_s);
  }
}

TEST_F(ContractsTest, AnAttachmentThatCannotBeCopiedKeepsTheContractUnwritten) {
  inList([&](TF_Htgl& list) {
    drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
      pickParty(d, u"S"_s);
      // No file gone.pdf is created, so choosing it succeeds and the failure comes only when
      // saving tries to copy it. The dialog then stays open and no row is written, so no contract
      // is left pointing at a missing copy.
      fillContract(d, u"合同"_s, sources.filePath(u"gone.pdf"_s));
      prompts.expectMessage(u"合同附件不存在或不能读取！"_s);
      drive.press(d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
    });
    list.btnAdd->click();
  });
  prompts.verifyDone();
  EXPECT_EQ(value(u"select count(*) from jxc_htgl"_s), u"0"_s);
}

TEST_F(ContractsTest, TheViewerOpensNoFileOutsideTheContractFolders) {
  const QString outside = sourceFile(u"secret.txt"_s, "x");
  // The rows are written directly, to hold paths that saving through the dialog would not produce.
  // This one has the proper folder, but its stored name climbs out of it with "../".
  execSql(
      u"insert into jxc_htgl (ht_sn, ht_type, ghs_sn, ht_rq, ht_name, u_sn, ht_fjname, ht_fujian, ht_path) "
      "values ('100001', 'ghs', '100001', '2025-03-04', '外部', '100001', 'secret.txt', '../secret.txt', :dir)"_s,
      {{u"dir"_s, contractFolder(u"ghsht"_s)}});
  // Here the stored name is plain and it is the folder that lies outside the contract folders, so
  // checking the name alone would not be enough.
  execSql(
      u"insert into jxc_htgl (ht_sn, ht_type, ghs_sn, ht_rq, ht_name, u_sn, ht_fjname, ht_fujian, ht_path) "
      "values ('100002', 'ghs', '100001', '2025-03-04', '外部', '100001', 'secret.txt', 'secret.txt', :dir)"_s,
      {{u"dir"_s, sources.path() + u"/"_s}});
  inList([&](TF_Htgl& list) {
    for (int row = 0; row < 2; ++row) {
      drive.next<TF_Htgl_Chakan>([&](TF_Htgl_Chakan& v) {
        // Both rows get the same message as a file that does not exist, and nothing is handed over
        // for opening.
        prompts.expectMessage(u"合同附件文件不存在！"_s);
        v.labFj->click();
      });
      drive.doubleClickRow(*list.cxGrid, row);
    }
  });
  prompts.verifyDone();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(QFile::exists(outside));
}

}  // namespace
