// The administrator's long jobs move their form's bar through what they have done, as the
// operator starts them: a backup and a restore, a settlement with its backup, a clearing.
#include <QDateEdit>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "admin/nzjs.h"
#include "admin/sjql.h"
#include "core/para.h"
#include "platform/os/clock.h"
#include "platform/ui/modal.h"
#include "platform/ui/progressshow.h"
#include "tests/support/formtest.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture with a fixed clock and product title, a backup folder and a filled goods ledger, so that
// the tests can tell file names and row counts beforehand.
class LongJobsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Every step the job tells is shown, however fast the machine.
    qui::ProgressShow::setInterval(0);
    productTitle = u"沧朴"_s;
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    folder = programDir() + u"backups"_s;
    QDir().mkpath(folder);
    // i % 7 names the goods G0 to G6, so the forty rows belong to seven goods of one warehouse.
    for (int i = 0; i < 40; ++i)
      execSql(
          u"insert into jxc_goodslist (g_sn, ck_sn, gl_kdrq, gl_sl, gl_kc, gl_kczje, gl_pjjj, gl_djh, gl_flag) "
          u"values (:g, '100001', '2025-03-01', 1, 1, 10, 10, 'DOC', 'cj')"_s,
          {{u"g"_s, u"G%1"_s.arg(i % 7)}});
  }
  void TearDown() override {
    // The interval is set on the class, not on an object, so without this the 0 would carry over
    // into later tests.
    qui::ProgressShow::setInterval(50);
    FormTest::TearDown();
  }

  // Every value the bar takes from now on.
  static std::shared_ptr<QList<int>> recorded(QProgressBar* bar) {
    // The list is shared by the connection and the caller, so it lives as long as either needs it.
    // valueChanged comes only when the value differs from the last one, so setting a bar to the
    // value it has adds nothing.
    auto values = std::make_shared<QList<int>>();
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [values](int v) { values->append(v); });
    return values;
  }
  static QStringList asTexts(const QList<int>& values) {
    QStringList texts;
    for (int v : values) texts << QString::number(v);
    return texts;
  }

  // The bar went from the start through values between to its end, never back.
  static void expectMovedThrough(const QList<int>& values, int start, const char* job) {
    SCOPED_TRACE(job);
    // last() needs a list with something in it. The ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.last(), 100);
    // indexOf gives -1 when start was never recorded, and the + 1 then keeps the whole list.
    // Otherwise the values up to the first start are dropped: 100, 0, 30, 100 with start 0 leaves
    // 30, 100.
    const QList<int> moving = values.mid(values.indexOf(start) + 1);
    // A bar that jumps from 0 straight to 100 also ends at 100 in order; only a value strictly
    // between shows movement during the work.
    EXPECT_TRUE(std::any_of(moving.begin(), moving.end(), [&](int v) { return v > start && v < 100; }))
        << "values: " << asTexts(values).join(u',').toStdString();
    EXPECT_TRUE(std::is_sorted(moving.begin(), moving.end()));
  }
  QString folder;
};

TEST_F(LongJobsTest, TheBackupAndTheRestoreMoveTheirBars) {
  drive.form<TF_Backup>([&](TF_Backup& f) {
    setText(f, "tPath", folder);
    const auto backupBar = recorded(f.control<QProgressBar>(u"ProgressBar1"_s));
    prompts.expectMessage(u"备份完成！"_s);
    FormDriver::press(f, Qt::Key_F5);
    prompts.verifyDone();
    expectMovedThrough(*backupBar, 0, "backup");

    auto* tabs = f.control<QTabWidget>(u"RzPageControl1"_s);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // F5 serves both pages, so the test stops here unless the restore page is in front.
    ASSERT_EQ(tabs->currentIndex(), 1);
    // The backup's name is the product title and the fixed clock: 2026-03-05 14:07:09 gives
    // 26_03_05_14_07_09.
    setText(f, "tPath1", QDir(folder).filePath(u"沧朴26_03_05_14_07_09.DAT"_s));
    const auto restoreBar = recorded(f.control<QProgressBar>(u"ProgressBar2"_s));
    prompts.answer(u"确定要恢复吗"_s, true).expectMessage(u"恢复完成！"_s);
    FormDriver::press(f, Qt::Key_F5);
    prompts.verifyDone();
    expectMovedThrough(*restoreBar, 0, "restore");
  });
}

TEST_F(LongJobsTest, TheSettlementMovesOneBarThroughItsBackupAndThenItsOwnWork) {
  drive.form<TF_Nzjs>([&](TF_Nzjs& f) {
    f.control<QDateEdit>(u"dateCg"_s)->setDate(QDate(2025, 12, 31));
    const auto bar = recorded(f.control<QProgressBar>(u"progress"_s));
    prompts.answer(u"您确定要进行数据结算吗"_s, true).expectMessage(u"备份成功"_s).expectMessage(u"结算完成！"_s);
    click(f, "btnOK");
    prompts.verifyDone();
    expectMovedThrough(*bar, 0, "backup and settlement");
    EXPECT_TRUE(bar->contains(30)) << "the backup's share ends where the settlement's begins";
  });
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist"_s), u"7"_s) << "one carry-forward row a goods";
}

TEST_F(LongJobsTest, TheClearingMovesItsBar) {
  drive.form<TF_Sjql>([&](TF_Sjql& f) {
    QTest::mouseClick(f.control<QRadioButton>(u"rSele11"_s), Qt::LeftButton);
    FormDriver::press(f, Qt::Key_F5);
    // Recording starts after F5, so only what F6 sets off is judged, and declining the backup
    // leaves the clearing alone on the bar.
    const auto bar = recorded(f.control<QProgressBar>(u"progress"_s));
    prompts.answer(u"现在是否备份数据库"_s, false)
        .answer(u"是否要删除所有营业数据"_s, true)
        .expectMessage(u"删除完成！"_s);
    FormDriver::press(f, Qt::Key_F6);
    prompts.verifyDone();
    expectMovedThrough(*bar, 0, "clearing");
  });
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist"_s), u"0"_s);
}

}  // namespace
