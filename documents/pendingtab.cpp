#include "documents/pendingtab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/formwidgets.h"
#include "documents/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

PendingTab::PendingTab(const QString& listTitle, QWidget* parent) : QWidget(parent), listTitle_(listTitle) {
  setObjectName(u"cxTab2"_s);
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(u"请输入单据相关信息进行查询："_s, this));
  tchkKey = new QLineEdit(this);
  tchkKey->setObjectName(u"tchkKey"_s);
  qui::refuseReservedPunctuation(tchkKey);
  searchRow->addWidget(tchkKey, 1);
  btnSearch = namedButton(this, u"btnSearch"_s, u"查询(F2)"_s);
  searchRow->addWidget(btnSearch);
  layout->addLayout(searchRow);

  cxGrid21 = new qui::DataGrid(this);
  cxGrid21->setObjectName(u"cxGrid21"_s);
  layout->addWidget(cxGrid21, 3);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(new QLabel(u"单据编号："_s, this));
  LabelDjh = new QLabel(this);
  LabelDjh->setObjectName(u"LabelDjh"_s);
  linesRow->addWidget(LabelDjh, 1);
  btnAdd = namedButton(this, u"btnAdd"_s, u"新增商品"_s);
  btnTab2Modi = namedButton(this, u"btnTab2Modi"_s, u"修改商品"_s);
  btnDele = namedButton(this, u"btnDele"_s, u"删除商品"_s);
  for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele}) {
    b->setEnabled(false);
    linesRow->addWidget(b);
  }
  layout->addLayout(linesRow);
  cxGrid22 = new qui::DataGrid(this);
  cxGrid22->setObjectName(u"cxGrid22"_s);
  layout->addWidget(cxGrid22, 2);

  auto* commands = new QHBoxLayout;
  auto* note = new QLabel(u"说明：“待审核”的单据只有变成“已审核”状态后，\n才能使库存量、账务等信息发生变化。“已审核”状态\n的单据不允许再修改，“待审核”的允许修改。"_s, this);
  commands->addWidget(note, 1);
  btn_Chakan2 = namedButton(this, u"btn_Chakan2"_s, u"查看单据"_s);
  btn_Dele2 = namedButton(this, u"btn_Dele2"_s, u"删除单据"_s);
  btn_Check = namedButton(this, u"btn_Check"_s, u"审核全部"_s);
  btn_Date = namedButton(this, u"btn_Date"_s, u"更改日期"_s);
  btn_Export2 = namedButton(this, u"btn_Export2"_s, u"导出"_s);
  btn_Prin = namedButton(this, u"btn_Prin"_s, u"打印"_s);
  btn_Exit2 = namedButton(this, u"btn_Exit2"_s, u"退出"_s);
  for (QPushButton* b : {btn_Chakan2, btn_Dele2, btn_Check, btn_Date, btn_Export2, btn_Prin, btn_Exit2}) commands->addWidget(b);
  layout->addLayout(commands);

  connect(btnSearch, &QPushButton::clicked, this, &PendingTab::runSearch);
  connect(tchkKey, &QLineEdit::returnPressed, this, &PendingTab::runSearch);
  connect(btn_Export2, &QPushButton::clicked, this, [this] {
    if (gridHasRows(cxGrid21)) qui::exportGridWithDialog(*cxGrid21, listTitle_);
  });
  connect(btn_Prin, &QPushButton::clicked, this, [this] { previewGridList(*cxGrid21, listTitle_); });
  connect(btn_Exit2, &QPushButton::clicked, this, [this] { window()->close(); });
  connect(cxGrid21, &qui::DataGrid::clicked, this, [this] {
    if (showSelectedLines) showSelectedLines();
  });
}

void PendingTab::runSearch() {
  if (search) search();
}

}  // namespace docs
