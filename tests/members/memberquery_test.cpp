// The member list's advanced query, whose conditions join the bar's for one search, and the
// export of the members' mobile numbers into a text file in code page 936.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "members/list/hyglgjcx.h"
#include "members/list/hyglmobile.h"
#include "tests/members/memberdialogsfixture.h"

using namespace Qt::StringLiterals;

namespace {

// Four members are laid out so that each search condition and export option picks a known subset,
// told apart by card number. Changing one member's values can shift several expected lists at
// once.
class MemberQueryTest : public MemberDialogsTest {
 protected:
  void SetUp() override {
    MemberDialogsTest::SetUp();
    execSql(u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1) values ('100002', '存款送', 0, 1.1)"_s);
    addMember(u"100002"_s, u"A01"_s, u"张三"_s);
    addMember(u"100003"_s, u"B01"_s, u"李四"_s, u"100001"_s, u"100002"_s);
    addMember(u"100004"_s, u"C01"_s, u"钱七"_s);
    addMember(u"100005"_s, u"D01"_s, u"赵六"_s);
    // A01 meets many of the conditions: 100 points is above 99, 500 consumed is above 100, it
    // joined on the clock's day and it expires two days later. Its birth year 1990 lies outside
    // the last thirty years, yet month and day are today's, which the birthday export needs.
    execSql(
        u"update jxc_hyxx set hy_jf = 100, hy_zje = 500, hy_zhje = 30, hy_sr = '1990-12-16', hy_jrrq = "
        "'2026-12-16', hy_qx = 1, hy_dqrq = '2026-12-18', hy_zjhm = '330102199012160011', hy_address = '杭州市西湖区', "
        "hy_tele = '0571-1216', hy_mobile = '13800000001' where hy_sn = '100002'"_s);
    // B01 sits exactly on the limit of 99 points, so above, equal and below each give a different
    // list. It is also the one member with hy_status 0.
    execSql(
        u"update jxc_hyxx set hy_jf = 99, hy_zje = 50, hy_sr = '1960-01-01', hy_jrrq = '2020-01-01', hy_dqrq = "
        "'2030-01-01', hy_status = 0, hy_mobile = '13800000002' where hy_sn = '100003'"_s);
    // C01's card was emptied in amounts binary numbers cannot hold, by a program of before the rounding.
    execSql(
        u"update jxc_hyxx set hy_sr = '1995/12/16', hy_mobile = '13800000003', hy_zhje = 5.55e-17 "
        "where hy_sn = '100004'"_s);
    // D01 has negative points and an empty mobile number: the search counts it as below 99, but no
    // export may write a line for it.
    execSql(u"update jxc_hyxx set hy_jf = -5, hy_sr = '2000-12-16', hy_mobile = '' where hy_sn = '100005'"_s);
  }
  // "高级查询" with the body setting the dialog, then "确定".
  void advancedSearch(TF_Hygl& list, const std::function<void(TF_Hygl_Gjcx&)>& set) {
    // The body is registered before the click, because the click shows the dialog and the body has
    // to run while it is open. When click() returns, the list holds the result.
    runner.expect<TF_Hygl_Gjcx>([&](TF_Hygl_Gjcx& d) {
      set(d);
      d.btnOK->click();
    });
    list.btnGjcx->click();
  }
  // "导出会员手机号(&E)" with the option chosen and the file named.
  void exportMobiles(TF_Hygl& list, const QString& file, const std::function<void(TF_Hygl_Mobile&)>& choose) {
    files.answerSave(file);
    runner.expect<TF_Hygl_Mobile>([&](TF_Hygl_Mobile& d) {
      choose(d);
      prompts.expectMessage(u"导出成功！"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    list.mnuMobile->trigger();
  }
  static QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing file gives a text of its own, so a comparison tells it apart from an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
  }
};

TEST_F(MemberQueryTest, EachTickedConditionJoinsTheBarForOneSearch) {
  // The card numbers in found stand in the order the list shows them, last entered first; the
  // right set in another order fails.
  struct Case {
    const char* what;
    std::function<void(TF_Hygl_Gjcx&)> set;
    QStringList found;
  };
  const QList<Case> cases{
      {"nothing ticked", [](TF_Hygl_Gjcx&) {}, {u"D01"_s, u"C01"_s, u"B01"_s, u"A01"_s}},
      {"scheme",
       [](TF_Hygl_Gjcx& d) {
         d.chkYhfs->click();
         d.comYhfs->setCurrentIndex(d.comYhfs->findText(u"存款送"_s));
       },
       {u"B01"_s}},
      {"points above",
       [](TF_Hygl_Gjcx& d) {
         d.chkJf->click();
         // Index 0 compares for equal, 1 for above and 2 for below. With 99 that gives A01 (100)
         // here, B01 (99) for equal, and C01 (0) with D01 (-5) for below.
         d.comJf->setCurrentIndex(1);
         d.tJf->setValue(99);
       },
       {u"A01"_s}},
      {"points equal",
       [](TF_Hygl_Gjcx& d) {
         d.chkJf->click();
         d.tJf->setValue(99);
       },
       {u"B01"_s}},
      {"points below",
       [](TF_Hygl_Gjcx& d) {
         d.chkJf->click();
         d.comJf->setCurrentIndex(2);
         d.tJf->setValue(99);
       },
       {u"D01"_s, u"C01"_s}},
      {"consumption above",
       [](TF_Hygl_Gjcx& d) {
         d.chkXf->click();
         d.comXf->setCurrentIndex(1);
         d.tXf->setValue(100);
       },
       {u"A01"_s}},
      {"stored value equal",
       [](TF_Hygl_Gjcx& d) {
         d.chkKnje->click();
         // The case after this one leaves the amount at 0 and must find C01 as well, whose
         // 5.55e-17 equals 0 only once it is rounded.
         d.tKnje->setValue(30);
       },
       {u"A01"_s}},
      {"stored value 0, an emptied card's too",
       [](TF_Hygl_Gjcx& d) { d.chkKnje->click(); },
       {u"D01"_s, u"C01"_s, u"B01"_s}},
      {"birthday in the last thirty years, as text", [](TF_Hygl_Gjcx& d) { d.chkSr->click(); }, {u"D01"_s}},
      {"joined today", [](TF_Hygl_Gjcx& d) { d.chkJrrq->click(); }, {u"A01"_s}},
      {"expires within three days", [](TF_Hygl_Gjcx& d) { d.chkSxrq->click(); }, {u"A01"_s}},
      {"identity number",
       [](TF_Hygl_Gjcx& d) {
         d.chkZjhm->click();
         // The blanks around the text are dropped and the rest is sought inside the number: 1216
         // stands in the middle of 330102199012160011.
         d.tZjhm->setText(u" 1216 "_s);
       },
       {u"A01"_s}},
      {"address, not the landline",
       [](TF_Hygl_Gjcx& d) {
         d.chkDz->click();
         d.tDz->setText(u"西湖"_s);
       },
       {u"A01"_s}},
      {"unticked inputs count for nothing",
       [](TF_Hygl_Gjcx& d) { d.tJf->setValue(5); },
       {u"D01"_s, u"C01"_s, u"B01"_s, u"A01"_s}},
      {"state", [](TF_Hygl_Gjcx& d) { d.comStatus->setCurrentIndex(2); }, {u"B01"_s}},
  };
  openList([&](TF_Hygl& list) {
    for (const Case& c : cases) {
      advancedSearch(list, [&](TF_Hygl_Gjcx& d) {
        EXPECT_FALSE(d.chkJf->isChecked() || d.tJf->isEnabled() || d.chkDz->isChecked()) << "reset: " << c.what;
        EXPECT_EQ(d.tJf->value() + d.tXf->value() + d.comJf->currentIndex() + d.comStatus->currentIndex(), 0);
        // Thirty years back from the fixed clock, which takes in D01 (2000) and leaves out A01
        // (1990).
        EXPECT_EQ(d.tSr1->date(), QDate(1996, 12, 16));
        // Three days ahead, so A01's 2026-12-18 falls inside and B01's 2030-01-01 outside.
        EXPECT_EQ(d.tSxrq2->date(), QDate(2026, 12, 19));
        c.set(d);
      });
      EXPECT_EQ(listedCards(list), c.found) << c.what;
    }
    FormDriver::press(list, Qt::Key_F2);
    EXPECT_EQ(listedCards(list).size(), 4) << "the next search takes the bar alone";
    runner.expect<TF_Hygl_Gjcx>([](TF_Hygl_Gjcx& d) {
      d.chkJf->click();
      d.tJf->setValue(100);
      // Had the condition been taken, equal to 100 points would leave A01 alone in the list.
      d.btnCancel->click();
    });
    list.btnGjcx->click();
    EXPECT_EQ(listedCards(list).size(), 4) << "cancelled: no advanced search";
  });
}

TEST_F(MemberQueryTest, TheExportWritesTheChosenGroupsNumbersInCodePage936) {
  const QString folder = programDir();
  openList([&](TF_Hygl& list) {
    // The name is given without an ending and the file is read back as all.txt, while points.txt
    // below keeps its name: the ending is added where it is missing.
    exportMobiles(list, folder + u"/all"_s, [](TF_Hygl_Mobile& d) {
      EXPECT_TRUE(d.rAll->isChecked());
      EXPECT_FALSE(d.tJf->isEnabled());
    });
    exportMobiles(list, folder + u"/points.txt"_s, [](TF_Hygl_Mobile& d) {
      d.rJf->click();
      EXPECT_TRUE(d.tJf->isEnabled());
      d.tJf->setValue(99);
    });
    exportMobiles(list, folder + u"/none.txt"_s, [](TF_Hygl_Mobile& d) { d.rNoJf->click(); });
    // The year plays no part: A01, born 1990-12-16, is found on 2026-12-16. D01 shares the day but
    // has no number to write.
    exportMobiles(list, folder + u"/birthday.txt"_s, [](TF_Hygl_Mobile& d) { d.rSr->click(); });
    exportMobiles(list, folder + u"/nobody.txt"_s, [](TF_Hygl_Mobile& d) {
      d.rJf->click();
      d.tJf->setValue(1000);
    });
    runner.expect<TF_Hygl_Mobile>([&](TF_Hygl_Mobile& d) {
      EXPECT_TRUE(d.rAll->isChecked() && d.tJf->value() == 0) << "each showing starts afresh";
      d.rJf->click();
      d.tJf->setValue(7);
      // Leaving the points option clears the 7 and locks the field.
      d.rSr->click();
      EXPECT_EQ(d.tJf->value(), 0);
      EXPECT_FALSE(d.tJf->isEnabled());
    });
    list.mnuMobile->trigger();
  });
  // The name is given as its code page 936 bytes, two for each character; in UTF-8 it would take
  // three each.
  const QByteArray zhangSan = QByteArray("A01 ") + QByteArray::fromHex("d5c5c8fd") + " 13800000001\r\n";
  const QByteArray liSi = QByteArray("B01 ") + QByteArray::fromHex("c0eecbc4") + " 13800000002\r\n";
  const QByteArray qianQi = QByteArray("C01 ") + QByteArray::fromHex("c7aec6df") + " 13800000003\r\n";
  EXPECT_EQ(contents(folder + u"/all.txt"_s), zhangSan + liSi + qianQi + "\r\n")
      << "every state, entry order, one more line break at the end; no line for an empty number";
  EXPECT_EQ(contents(folder + u"/points.txt"_s), zhangSan + liSi + "\r\n") << "the value itself included";
  EXPECT_EQ(contents(folder + u"/none.txt"_s), qianQi + "\r\n");
  EXPECT_EQ(contents(folder + u"/birthday.txt"_s), zhangSan + "\r\n") << "a birthday not written yyyy-MM-dd is missed";
  EXPECT_FALSE(QFile::exists(folder + u"/nobody.txt"_s)) << "no member, no file";
  EXPECT_FALSE(QFile::exists(folder + u"/points.txt.txt"_s));
}

}  // namespace
