// The query frame on a tiny view of its own: a table of dated amounts with a warehouse and a
// name, listed by a frame form with the period, a contains-search field and the warehouse box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "queries/queryframe.h"
#include "queries/queryview.h"
#include "queries/warehousebox.h"
#include "tests/support/formtest.h"

using namespace Qt::StringLiterals;

namespace {

class TinyQuery : public queries::QueryFrame {
 public:
  TinyQuery() {
    period = addPeriod(u"日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
    key = addFilterField(u"名称："_s, u"tkey"_s);
    warehouse = addChoice(u"仓库："_s, u"comCk"_s);
    addSearchButton();
    rows.setDatabase(&F_DataModule->ADOConn);
    model = new qdb::QueryModel(&rows, this);
    queries::QueryView view;
    view.columns = {
        queries::textColumn(u"t_rq"_s, u"日期"_s), queries::textColumn(u"t_name"_s, u"名称"_s),
        queries::numberColumn(u"t_je"_s, u"金额"_s, queries::ColumnFormat::Money, true),
        queries::numberColumn(u"t_cb"_s, u"成本"_s, queries::ColumnFormat::Money, true, queries::Figure::Cost)};
    view.countColumn = u"t_rq"_s;
    grid = queries::viewGrid(u"cxGrid"_s, model, view);
    body()->addWidget(grid);
    setCurrentGrid(grid);
    onSearch = [this] {
      ++searches;
      const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
      QVariantMap params{{u"from"_s, b.from}, {u"to"_s, b.to}};
      QString where = u"t_rq >= :from and t_rq <= :to"_s;
      const QString text = queries::filterText(key);
      if (!text.isEmpty()) where += u" and "_s + queries::containsAny({u"t_name"_s, u"t_note"_s}, u"k"_s, text, params);
      const QString ck = queries::warehouseCondition(warehouse, u"ck_sn"_s, params);
      if (!ck.isEmpty()) where += u" and "_s + ck;
      rows.setSql(u"select t_rq, t_name, t_je, t_cb from tiny where "_s + where + u" order by t_rq"_s);
      rows.setParams(params);
      rows.open();
    };
  }
  void formActivate() override {
    if (!takeShowing()) return;
    {
      LoadingGuard loading(*this);
      queries::setThisMonth(period.from, period.to);
      key->clear();
      queries::fillWarehouseBox(warehouse);
    }
    search();
  }

  qui::PeriodPicker period;
  QLineEdit* key;
  QComboBox* warehouse;
  qui::DataGrid* grid;
  qdb::Query rows;
  qdb::QueryModel* model;
  int searches = 0;
};

class QueryFrameTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    execSql(u"create table tiny (t_rq text, t_name text, t_note text, t_je real, t_cb real, ck_sn text)"_s);
    for (const auto& [date, name, amount] :
         QList<std::tuple<QString, QString, double>>{{u"2024-02-29"_s, u"a_b"_s, 1},
                                                     {u"2024-03-01"_s, u"axb"_s, 2},
                                                     {u"2024-03-31 15:20:00"_s, u"50%"_s, 4},
                                                     {u"2024-04-01"_s, u"500"_s, 8}})
      execSql(u"insert into tiny values (:d, :n, '', :a, 1, '100001')"_s,
              {{u"d"_s, date}, {u"n"_s, name}, {u"a"_s, amount}});
    qos::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
  }
  void TearDown() override {
    qos::Clock::reset();
    canSeeCost = true;
    csCgyh.clear();
    FormTest::TearDown();
  }

  static void pick(TinyQuery& f, const QString& caption) {
    for (QAction* a : f.findChild<QMenu*>()->actions())
      if (a->text() == caption) return a->trigger();
    FAIL() << caption.toStdString();
  }
  static QString shown(const TinyQuery& f) {
    return f.period.from->date().toString(u"yyyy-MM-dd"_s) + u".."_s + f.period.to->date().toString(u"yyyy-MM-dd"_s);
  }
  static void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(w, &press);
    }
  }
  void drive(std::function<void(TinyQuery&)> action) {
    TinyQuery form;
    runner.expect<TinyQuery>(std::move(action));
    qui::runModal(form);
  }
};

TEST_F(QueryFrameTest, OpensOnTheMonthWithOneSearchAndTheEndDayWhole) {
  drive([](TinyQuery& f) {
    EXPECT_EQ(f.searches, 1) << "resetting the fields runs no search of its own";
    EXPECT_EQ(shown(f), u"2024-03-01..2024-03-31"_s);
    EXPECT_EQ(f.grid->recordCount(), 2) << "the row at 15:20 on the last day is inside";
    EXPECT_EQ(f.grid->countText(), u"记录数：2"_s);
    EXPECT_EQ(f.grid->sumText(u"t_je"_s), u"6.00"_s);
    f.period.to->setDate(QDate(2024, 3, 1));
    QTest::keyClick(f.key, Qt::Key_F2);
    EXPECT_EQ(f.grid->recordCount(), 1) << "an end equal to the start is that whole day";
    f.period.from->setDate(QDate(2024, 3, 2));
    f.btnSearch->click();
    EXPECT_EQ(f.grid->recordCount(), 0) << "a reversed period is empty";
  });
}

TEST_F(QueryFrameTest, QuickPicksAcrossMonthEndsSetTheDatesAndSearch) {
  struct Case {
    QDate today;
    QString item, dates;
  };
  const QList<Case> cases{{{2024, 3, 31}, u"最近一月(&X)"_s, u"2024-02-01..2024-03-31"_s},
                          {{2024, 3, 31}, u"上月(&Z)"_s, u"2024-02-01..2024-02-29"_s},
                          {{2024, 3, 31}, u"最近七天(&W)"_s, u"2024-03-24..2024-03-31"_s},
                          {{2024, 3, 1}, u"前天(&V)"_s, u"2024-02-28..2024-02-28"_s},
                          {{2025, 1, 1}, u"上月(&Z)"_s, u"2024-12-01..2024-12-31"_s},
                          {{2024, 3, 31}, u"所有时间(&A)"_s, u"2000-01-01..9999-12-31"_s}};
  for (const Case& c : cases) {
    qos::Clock::setFixed(QDateTime(c.today, QTime(9, 0)));
    drive([&c](TinyQuery& f) {
      const int before = f.searches;
      pick(f, c.item);
      EXPECT_EQ(shown(f), c.dates) << c.item.toStdString();
      EXPECT_EQ(f.searches, before + 1);
    });
  }
  drive([](TinyQuery& f) {
    pick(f, u"所有时间(&A)"_s);
    EXPECT_EQ(queries::periodBounds(f.period.from, f.period.to).to, u"9999-12-31 23:59:59"_s);
    EXPECT_EQ(f.grid->recordCount(), 4);
  });
}

TEST_F(QueryFrameTest, SearchTextIsABoundPatternWithItsWildcardsEscaped) {
  drive([this](TinyQuery& f) {
    pick(f, u"所有时间(&A)"_s);
    struct Case {
      QString typed, field;
      int rows;
    };
    for (const Case& c :
         QList<Case>{{u"a_b"_s, u"a_b"_s, 1}, {u"50%"_s, u"50"_s, 2}, {u"x' or '1'='1"_s, u"x or 11"_s, 0}}) {
      f.key->clear();
      f.key->setFocus();
      type(f.key, c.typed);
      EXPECT_EQ(f.key->text(), c.field) << "reserved punctuation is refused as typed";
      f.btnSearch->click();
      EXPECT_EQ(f.grid->recordCount(), c.rows) << c.typed.toStdString();
    }
  });
}

TEST_F(QueryFrameTest, WarehouseBoxFollowsTheOperatorsBindingAndCostIsWithheld) {
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100009', '二号仓', '100007,')"_s);
  drive([](TinyQuery& f) {
    EXPECT_EQ(f.warehouse->itemText(0), u"所有仓库"_s);
    EXPECT_EQ(f.warehouse->count(), 4);
    EXPECT_FALSE(f.grid->isColumnHidden(f.grid->columnOf(u"t_cb"_s)));
  });
  csCgyh = u"1"_s;
  canSeeCost = false;
  loginAs(u"100007"_s, u"小李"_s, u"100002"_s);
  drive([](TinyQuery& f) {
    ASSERT_EQ(f.warehouse->count(), 1);
    EXPECT_EQ(f.warehouse->currentText(), u"二号仓"_s);
    EXPECT_EQ(f.grid->recordCount(), 0) << "the tiny rows lie in another warehouse";
    EXPECT_TRUE(f.grid->isColumnHidden(f.grid->columnOf(u"t_cb"_s)));
  });
}

}  // namespace
