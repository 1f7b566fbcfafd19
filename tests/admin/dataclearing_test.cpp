// Data clearing that keeps the basic data: the documents and ledgers go, and with them the
// partners' balances, which no ledger row would stand behind any more.
#include <QRadioButton>

#include "admin/sjql.h"
#include "core/posting/balances.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class DataClearingTest : public FormTest {};

TEST_F(DataClearingTest, KeepingTheBasicDataZeroesThePartnersBalances) {
  execSql(u"insert into jxc_khxx (kh_sn, kh_name, kt_sn, kh_lwje, kh_forbid) values ('K1', '甲', '1000', 120, 0)"_s);
  execSql(u"update jxc_ghsxx set ghs_lwje = -30 where ghs_sn = '100001'"_s);
  execSql(
      u"insert into jxc_ysyfk (k_type, k_ghskh, k_rq, k_yfje, k_sfje, k_qcje, k_ljje, gl_djh) values "
      "('kh', 'K1', '2025-03-01', 120, 0, 0, 120, 'XS25030110001'), ('ghs', '100001', '2025-03-01', -30, 0, 0, -30, "
      "'CT25030110001')"_s);
  runner.expect([&](QDialog&) {
    TF_Sjql& f = *F_Sjql();
    f.control<QRadioButton>(u"rSele11"_s)->setChecked(true);
    f.btnOkClick();
    ASSERT_TRUE(f.control<QRadioButton>(u"rSele21"_s)->isChecked());
    prompts.answer(u"现在是否备份数据库"_s, false)
        .answer(u"是否要删除所有营业数据"_s, true)
        .expectMessage(u"删除完成！"_s);
    f.btnOK2Click();
  });
  qui::runModal(*F_Sjql());
  prompts.verifyDone();
  EXPECT_EQ(tableText(u"select kh_name, kh_lwje from jxc_khxx where kh_sn = 'K1'"_s), u"甲:0"_s);
  EXPECT_EQ(tableText(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001'"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_ysyfk"_s), u"0"_s);
  // What the ledger says and what the partner shows agree.
  EXPECT_EQ(currentBalance(u"K1"_s, u"kh"_s), u"0"_s);
}

}  // namespace
