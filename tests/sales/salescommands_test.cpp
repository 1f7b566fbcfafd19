// The main window's sales and stock commands: each opens its form by class name for an
// operator holding any one of its rights, and tells one holding none.
#include <gtest/gtest.h>

#include "core/rights.h"
#include "shell/commands.h"
#include "tests/support/formtest.h"

using namespace Qt::StringLiterals;

namespace {

class SalesCommandsTest : public FormTest {
 protected:
  // A role holding exactly the positions of the module, nothing of the other modules.
  void holdOnly(const QString& module, const QList<int>& positions) {
    QString rights(64, u'0');
    for (int p : positions) rights[p - 1] = u'1';
    execSql(u"delete from jxc_role where r_sn = '200'"_s);
    execSql(u"insert into jxc_role (r_sn, r_name, [%1]) values ('200', '店员', :r)"_s.arg(module), {{u"r"_s, rights}});
    loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  }
};

TEST_F(SalesCommandsTest, EachCommandNeedsOneOfItsRights) {
  struct Row {
    const char* key;
    const char* module;
    QList<int> rights;
    const char* form;
    const char* name;  // in the refusal
  };
  const Row rows[] = {
      {"spxs", "xsgl", {1, 7, 11}, "TF_Spxs", "商品销售"},    {"spck", "xsgl", {6, 9, 13}, "TF_Spck", "商品出库"},
      {"kdddy", "xsgl", {10}, "TF_Kdddy", "快递打印"},        {"spdd", "xsgl", {18, 19, 20}, "TF_Spdd", "销售订单"},
      {"wlzwKh", "xsgl", {3}, "TF_WlzwKh", "往来账务"},       {"kcdb", "kcgl", {1, 8, 12}, "TF_Kcdb", "库存调拨"},
      {"kcpd", "kcgl", {2, 9, 13}, "TF_Kcpd", "库存盘点"},    {"bsby", "kcgl", {3, 10, 14}, "TF_Bsby", "报损报溢"},
      {"kcbj", "kcgl", {4}, "TF_Kcbj", "库存报警查询"},       {"cfkb", "kcgl", {5, 11, 15}, "TF_Cfkb", "拆分、捆绑"},
      {"kccxKc", "kcgl", {6}, "TF_Kccx", "库存商品变动查询"}, {"kccbKc", "kcgl", {7}, "TF_Kccb", "库存成本统计"},
      {"kccxCg", "cggl", {5}, "TF_Kccx", "当前库存查询"},     {"kccxXs", "xsgl", {5}, "TF_Kccx", "当前库存查询"},
      {"kccxTj", "tjgl", {7}, "TF_Kccx", "库存商品变动查询"}, {"kccxRc", "rcgl", {11}, "TF_Kccx", "库存变动查询"},
      {"kccbTj", "tjgl", {8}, "TF_Kccb", "库存成本统计"},
  };
  for (const Row& r : rows) {
    const MainCommand* command = findCommand(QLatin1String(r.key));
    ASSERT_NE(command, nullptr) << r.key;
    EXPECT_EQ(command->form, QLatin1String(r.form)) << r.key;
    for (int right : r.rights) {
      holdOnly(QLatin1String(r.module), {right});
      EXPECT_TRUE(commandAllowed(*command)) << r.key << " " << right;
    }
    QList<int> others;
    for (int p = 1; p <= 30; ++p)
      if (!r.rights.contains(p)) others << p;
    holdOnly(QLatin1String(r.module), others);
    prompts.expectMessage(u"您没有权限进行"_s + QString::fromUtf8(r.name) + u"！\r\n\r\n或者没有可用的仓库。"_s);
    EXPECT_EQ(runCommand(QLatin1String(r.key)), CommandResult::Refused) << r.key;
    prompts.verifyDone();
  }
  // The customer accounts open under the customers' caption.
  EXPECT_EQ(findCommand(u"wlzwKh"_s)->formCaption, u"往来账务(客户)"_s);
}

}  // namespace
