#include "documents/querytab.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "documents/formwidgets.h"
#include "documents/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

QDateEdit* dateEdit(QWidget* parent, const QString& name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setDisplayFormat(u"yyyy-MM-dd"_s);
  d->setCalendarPopup(true);
  return d;
}

}  // namespace

QueryTab::QueryTab(const QString& listTitle, QWidget* parent) : QWidget(parent), listTitle_(listTitle) {
  setObjectName(u"cxTab3"_s);
  auto* layout = new QVBoxLayout(this);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(new QLabel(u"查询日期："_s, this));
  tdate1 = dateEdit(this, u"tdate1"_s);
  filterRow->addWidget(tdate1);
  filterRow->addWidget(new QLabel(u"至"_s, this));
  tdate2 = dateEdit(this, u"tdate2"_s);
  filterRow->addWidget(tdate2);
  btnMenu = new QToolButton(this);
  btnMenu->setObjectName(u"btnMenu"_s);
  btnMenu->setText(u"▼"_s);
  filterRow->addWidget(btnMenu);
  btnSearch2 = namedButton(this, u"btnSearch2"_s, u"查询(F2)"_s);
  filterRow->addWidget(btnSearch2);
  rDjb = new QRadioButton(u"单据表"_s, this);
  rDjb->setObjectName(u"rDjb"_s);
  rHzb = new QRadioButton(u"汇总表"_s, this);
  rHzb->setObjectName(u"rHzb"_s);
  rMxb = new QRadioButton(u"明细表"_s, this);
  rMxb->setObjectName(u"rMxb"_s);
  rDjb->setChecked(true);
  for (QRadioButton* r : {rDjb, rHzb, rMxb}) {
    filterRow->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) runSearch();
    });
  }
  filterRow->addStretch(1);
  layout->addLayout(filterRow);

  cxGrid2 = new qui::DataGrid(this);
  cxGrid2->setObjectName(u"cxGrid2"_s);
  layout->addWidget(cxGrid2, 3);
  layout->addWidget(new QLabel(u"单据详细信息："_s, this));
  cxGrid3 = new qui::DataGrid(this);
  cxGrid3->setObjectName(u"cxGrid3"_s);
  layout->addWidget(cxGrid3, 2);

  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  btn_ChaKan = namedButton(this, u"btn_ChaKan"_s, u"查看单据"_s);
  btn_UnChk = namedButton(this, u"btn_UnChk"_s, u"取消审核"_s);
  btn_Export = namedButton(this, u"btn_Export"_s, u"导出"_s);
  btn_Prin3 = namedButton(this, u"btn_Prin3"_s, u"打印"_s);
  btn_Exit = namedButton(this, u"btn_Exit"_s, u"退出"_s);
  for (QPushButton* b : {btn_ChaKan, btn_UnChk, btn_Export, btn_Prin3, btn_Exit}) commands->addWidget(b);
  layout->addLayout(commands);

  QMenu* periods = qui::makePeriodMenu(this, tdate1, tdate2, [this] { runSearch(); });
  periods->setObjectName(u"PopupMenu_Date"_s);
  connect(btnMenu, &QToolButton::clicked, this, [this, periods] { periods->popup(btnMenu->mapToGlobal(QPoint(0, 26))); });
  connect(btnSearch2, &QPushButton::clicked, this, &QueryTab::runSearch);
  connect(btn_UnChk, &QPushButton::clicked, this, [this] {
    if (!rDjb->isChecked()) return qui::info(u"取消审核操作只能在“单据表”进行。"_s);
    if (unaudit && gridHasRows(cxGrid2)) unaudit();
  });
  connect(btn_Export, &QPushButton::clicked, this, [this] {
    if (gridHasRows(cxGrid2)) qui::exportGridWithDialog(*cxGrid2, listTitle_);
  });
  connect(btn_Prin3, &QPushButton::clicked, this, [this] {
    previewGridList(*cxGrid2, listTitle_, {{u"date1"_s, fromDate()}, {u"date2"_s, tdate2->date().toString(u"yyyy-MM-dd"_s)}});
  });
  connect(btn_Exit, &QPushButton::clicked, this, [this] { window()->close(); });
}

void QueryTab::enter() {
  qui::setPeriodDates(qui::Period::ThisMonth, tdate1, tdate2);
  rDjb->setChecked(true);
  runSearch();
}

void QueryTab::runSearch() {
  if (search) search();
}

QString QueryTab::fromDate() const { return tdate1->date().toString(u"yyyy-MM-dd"_s); }

QString QueryTab::toDateEnd() const { return tdate2->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s; }

}  // namespace docs
