// The stored value on the members' cards is money the shop owes them: the balance sheet lists
// it as a liability of its own, as the cards held it at the end of the day chosen, beside the
// cash they paid in among the assets.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QPushButton>

#include "finance/cwbb.h"
#include "members/cards/hyglsf.h"
#include "members/cards/hyxf.h"
#include "members/list/hygl.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"

using namespace Qt::StringLiterals;

namespace {

class StoredValueBalanceTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    execSql(u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1) values ('100002', '存款送两成', 0, 1.2)"_s);
  }
  // On the day, from the member list: "储值续费", the amount paid and the amount credited typed,
  // paid in cash.
  void topUpOn(const QDate& day, const QString& cardNo, double paid, double credited) {
    qos::Clock::setFixed(QDateTime(day, QTime(10, 0)));
    drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
      FormDriver::clickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, cardNo));
      inDialog<TF_Hyxf>(list.btnXf, [&](TF_Hyxf& d) {
        d.tje->setValue(paid);
        d.tsjje->setValue(credited);
        runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
        FormDriver::press(d, Qt::Key_F5);
      });
    });
  }
  // The balance sheet of each day: its cash, its liabilities total and its members' row.
  QStringList balanceSheets(const QList<QDate>& days) {
    QStringList sheets;
    drive.command<TF_Cwbb>(u"cwbb"_s, [&](TF_Cwbb& f) {
      f.cxPage->setCurrentIndex(TF_Cwbb::BalanceTab);
      for (const QDate& day : days) {
        f.tdate31->setDate(day);
        f.btnSearch4->click();
        QStringList rows;
        const qdb::Query* q = f.cxGrid5->query();
        for (int r = 0; r < q->recordCount(); ++r) {
          const QString code = q->value(r, u"g_sn"_s).toString();
          if (code == u"103" || code == u"200" || code == u"202")
            rows << q->value(r, u"ts_note"_s).toString().trimmed() + u" "_s +
                        QString::number(q->value(r, u"ts_zje"_s).toDouble());
        }
        sheets << day.toString(u"MM-dd "_s) + rows.join(u", "_s);
      }
    });
    return sheets;
  }
};

// 张三 pays 250 on the 16th and his scheme credits 265; on the 17th 李四 pays in 100; on the
// 18th a till sale takes 65 of 张三's card and the till's scheme credits 5 back (as the till
// leaves its sale). Each day's sheet owes what the cards held that evening; the payables add
// to it in the liabilities total.
TEST_F(StoredValueBalanceTest, TheBalanceSheetOwesTheMembersWhatTheirCardsHeldThatDay) {
  addMember(u"100002"_s, u"A01"_s, u"张三"_s, u"100001"_s, u"100002"_s);
  addMember(u"100003"_s, u"A02"_s, u"李四"_s);
  execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_lwje) values ('100002', '华南建材', 40)"_s);
  execSql(
      u"insert into jxc_ysyfk (k_ghskh, k_type, k_djlx, k_djtxt, k_yfje, k_sfje, k_ljje, k_rq, gl_djh) values "
      "('100002', 'ghs', 'YF', '期初应付款', 40, 0, 40, '2026-12-01', 'YF1')"_s);
  topUpOn(QDate(2026, 12, 16), u"A01"_s, 250, 265);
  topUpOn(QDate(2026, 12, 17), u"A02"_s, 100, 100);
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_czk, pos_jfye, pos_note) values "
      "('XS26121810001', '100002', '2026-12-18 09:30:00', 65, 65, 65, 5, '')"_s);
  execSql(u"update jxc_hyxx set hy_zhje = hy_zhje - 65 + 5 where hy_sn = '100002'"_s);
  ASSERT_EQ(value(u"select sum(hy_zhje) from jxc_hyxx"_s), u"305"_s);

  EXPECT_EQ(balanceSheets({QDate(2026, 12, 15), QDate(2026, 12, 16), QDate(2026, 12, 17), QDate(2026, 12, 18)}),
            (QStringList{u"12-15 现金 0, [负债合计] 40, 会员储值合计 0"_s,
                         u"12-16 现金 250, [负债合计] 305, 会员储值合计 265"_s,
                         u"12-17 现金 350, [负债合计] 405, 会员储值合计 365"_s,
                         u"12-18 现金 350, [负债合计] 345, 会员储值合计 305"_s}));
}

}  // namespace
