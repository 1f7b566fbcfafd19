// The courier companies: added under the next key, renamed, refused when unnamed or named
// like another, deleted without touching their waybills, and each one's layout opened in the
// designer as it stands.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "platform/report/designer.h"
#include "platform/ui/datagrid.h"
#include "sales/kdddy.h"
#include "sales/kdgs.h"
#include "tests/sales/kdshop.h"

using namespace Qt::StringLiterals;

namespace {

class CompanyListTest : public WaybillShopTest {
 protected:
  // The company list as the waybill list's "表单设计" opens it.
  void inCompanies(const std::function<void(TF_Kdgs&)>& body) {
    drive.command<TF_Kdddy>(u"kdddy"_s, [&](TF_Kdddy& list) {
      drive.next<TF_Kdgs>([&](TF_Kdgs& companies) { body(companies); });
      list.btn_Bdsj->click();
    });
  }
  // Types the name into the company dialog that the button opens and saves it.
  void enterName(TF_Kdgs& companies, const char* button, const QString& name) {
    drive.next<TF_Kdgs_Add>([&](TF_Kdgs_Add& d) {
      setText(d, "tname", name);
      drive.press(d, Qt::Key_F5);  // a refused name keeps the dialog open; the driver closes it
    });
    click(companies, button);
  }
  void choose(TF_Kdgs& companies, const QString& name) {
    const int row = FormDriver::rowOf(*companies.grid(), u"kg_name"_s, name);
    ASSERT_GE(row, 0) << name.toStdString();
    FormDriver::clickRow(*companies.grid(), row);
  }
  static QString keyOf(const QString& name) {
    return value(u"select kg_sn from jxc_kdgs where kg_name = :n"_s, {{u"n"_s, name}});
  }
};

TEST_F(CompanyListTest, CompaniesTakeTheNextKeysAndRefuseAMissingOrRepeatedName) {
  inCompanies([&](TF_Kdgs& companies) {
    for (int i = 0; i < 8; ++i) enterName(companies, "btnAdd", u"新快递%1"_s.arg(i));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(keyOf(u"新快递%1"_s.arg(i)), QString::number(1024 + i));

    struct Case {
      const char* button;
      const char* chosen;  // the current company for a rename
      QString name;
      QString refusal;
    };
    const Case refused[] = {
        {"btnAdd", nullptr, u"   "_s, u"公司名称必须填写！"_s},
        {"btnAdd", nullptr, u"ems"_s, u"公司名称已经存在！"_s},
        {"btnModi", "新快递0", u"顺丰快递"_s, u"公司名称不能重复！"_s},
    };
    for (const Case& c : refused) {
      SCOPED_TRACE(c.name.toStdString());
      if (c.chosen) choose(companies, QString::fromUtf8(c.chosen));
      prompts.expectMessage(c.refusal);
      enterName(companies, c.button, c.name);
      prompts.verifyDone();
    }
    EXPECT_EQ(count(u"jxc_kdgs"_s), 31);

    choose(companies, u"新快递0"_s);
    enterName(companies, "btnModi", u" 极速物流 "_s);
    EXPECT_EQ(keyOf(u"极速物流"_s), u"1024"_s);
    EXPECT_EQ(companies.grid()->query()->field(u"kg_name"_s).asText(), u"极速物流"_s);
    // The company added is the one shown chosen, the one the buttons then work on.
    enterName(companies, "btnAdd", u"末位快递"_s);
    EXPECT_EQ(companies.grid()->currentIndex().row(),
              FormDriver::rowOf(*companies.grid(), u"kg_name"_s, u"末位快递"_s));
    EXPECT_EQ(companies.grid()->query()->field(u"kg_name"_s).asText(), u"末位快递"_s);
  });
}

TEST_F(CompanyListTest, DeletingACompanyAsksAndLeavesItsWaybills) {
  addWaybill({{u"kg_sn"_s, u"1002"_s}});
  inCompanies([&](TF_Kdgs& companies) {
    choose(companies, u"顺丰快递"_s);
    prompts.answer(u"您确定要删除该公司信息吗！"_s, false);
    click(companies, "btnDele");
    EXPECT_EQ(keyOf(u"顺丰快递"_s), u"1002"_s);
    prompts.answer(u"您确定要删除该公司信息吗！"_s, true);
    click(companies, "btnDele");
    EXPECT_TRUE(keyOf(u"顺丰快递"_s).isEmpty());
    EXPECT_EQ(companies.grid()->recordCount(), 22);
  });
  EXPECT_EQ(value(u"select kg_sn from jxc_kdd"_s), u"1002"_s);
}

// A company that has a layout of its own opens it; a new one starts from the blank waybill
// (that case is followed through to the print in the waybill print test); a key that is no
// plain name opens no file outside report/.
TEST_F(CompanyListTest, TheDesignerOpensTheLayoutTheCompanyHas) {
  execSql(u"insert into jxc_kdgs (kg_sn, kg_name) values ('../x', '外来数据')"_s);
  const QString own = programDir() + u"report/kd1002.fr3"_s;
  qreport::ReportTemplate mine = qreport::blankTemplate(u"frxDBDataset1"_s, u"顺丰专用"_s);
  mine.save(own);
  inCompanies([&](TF_Kdgs& companies) {
    choose(companies, u"顺丰快递"_s);
    drive.next<qreport::DesignerDialog>([&](qreport::DesignerDialog& designer) {
      EXPECT_EQ(designer.path(), own);
      EXPECT_FALSE(designer.isNewTemplate());
      EXPECT_EQ(designer.templ().pages[0].bands[0].objects[0].text, u"顺丰专用"_s);
    });
    click(companies, "btnBdsj");
    choose(companies, u"外来数据"_s);
    prompts.expectMessage(u"不能用作模板文件名"_s);
    click(companies, "btnBdsj");
    prompts.verifyDone();
  });
}

}  // namespace
