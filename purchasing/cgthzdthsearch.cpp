#include "purchasing/cgthzdthsearch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "documents/formwidgets.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgth_Zdth_Search, F_Cgth_Zdth_Search)

TF_Cgth_Zdth_Search::TF_Cgth_Zdth_Search(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgth_Zdth_Search"_s);
  setWindowTitle(u"高级查询"_s);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(u"供  货  商："_s, this), 0, 0);
  tghs = new QLineEdit(this);
  tghs->setObjectName(u"tghs"_s);
  qui::refuseReservedPunctuation(tghs);
  grid->addWidget(tghs, 0, 1, 1, 2);
  btnGhs = new QToolButton(this);
  btnGhs->setObjectName(u"btnGhs"_s);
  btnGhs->setText(u"…"_s);
  grid->addWidget(btnGhs, 0, 3);
  grid->addWidget(new QLabel(u"开单日期："_s, this), 1, 0);
  tdate1 = qui::dateEdit(u"tdate1"_s, this);
  grid->addWidget(tdate1, 1, 1);
  grid->addWidget(new QLabel(u"至："_s, this), 1, 2);
  tdate2 = qui::dateEdit(u"tdate2"_s, this);
  grid->addWidget(tdate2, 1, 3);
  grid->addWidget(new QLabel(u"仓库名称："_s, this), 2, 0);
  comCk = new QComboBox(this);
  comCk->setObjectName(u"comCk"_s);
  grid->addWidget(comCk, 2, 1, 1, 3);
  grid->addWidget(new QLabel(u"操  作  员："_s, this), 3, 0);
  comAdmin = new QComboBox(this);
  comAdmin->setObjectName(u"comAdmin"_s);
  grid->addWidget(comAdmin, 3, 1, 1, 3);
  grid->addWidget(new QLabel(u"商品类别："_s, this), 4, 0);
  tsplb = new QLineEdit(this);
  tsplb->setObjectName(u"tsplb"_s);
  tsplb->setReadOnly(true);
  tsplb->installEventFilter(this);
  grid->addWidget(tsplb, 4, 1, 1, 3);
  layout->addLayout(grid);

  RzPanel_Class = new QFrame(this);
  RzPanel_Class->setObjectName(u"RzPanel_Class"_s);
  RzPanel_Class->setFrameShape(QFrame::Panel);
  auto* classLayout = new QVBoxLayout(RzPanel_Class);
  classTree = new QTreeWidget(RzPanel_Class);
  classTree->setObjectName(u"classTree"_s);
  classTree->setHeaderHidden(true);
  classLayout->addWidget(classTree);
  auto* classButtons = new QHBoxLayout;
  classButtons->addStretch(1);
  QPushButton* takeClassButton = qui::namedButton(RzPanel_Class, u"btnClassOK"_s, u"确定"_s);
  QPushButton* closeClass = qui::namedButton(RzPanel_Class, u"btnClassExit"_s, u"退出"_s);
  classButtons->addWidget(takeClassButton);
  classButtons->addWidget(closeClass);
  classLayout->addLayout(classButtons);
  RzPanel_Class->hide();
  layout->addWidget(RzPanel_Class, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"查询(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setConfirmButton(u"btnOK"_s);

  connect(takeClassButton, &QPushButton::clicked, this, &TF_Cgth_Zdth_Search::takeClass);
  connect(classTree, &QTreeWidget::itemDoubleClicked, this, &TF_Cgth_Zdth_Search::takeClass);
  connect(closeClass, &QPushButton::clicked, RzPanel_Class, &QWidget::hide);
  connect(classTree, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    for (auto [item, current] : {std::pair{before, false}, std::pair{now, true}}) {
      if (!item) continue;
      QFont font = item->font(0);
      font.setBold(current);
      item->setFont(0, font);
      item->setForeground(0, current ? Qt::red : Qt::black);
    }
  });
  connect(btnGhs, &QToolButton::clicked, this, [this] {
    TF_Cgth_Zdth_Search_GhsSele* picker = F_Cgth_Zdth_Search_GhsSele();
    picker->move(mapToGlobal(QPoint(-80, 45)));
    qui::CallerScope scope(*this);
    qui::runModal(*picker);
  });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    openParam = u"1"_s;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &TF_Cgth_Zdth_Search::reject);
  connect(this, &QDialog::finished, this, [] { F_DataModule->Q_GClass5.close(); });
}

void TF_Cgth_Zdth_Search::formActivate() {
  const QDate today = qos::Clock::today();
  tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
  tdate2->setDate(today);
  docs::fillScopedWarehouses(comCk, u"所有仓库"_s);
  fillComboKeyed(comAdmin, u"jxc_admin"_s, u"a_name"_s, u"a_sn"_s, u"id"_s, u"所有操作员"_s);
  comCk->setCurrentIndex(0);
  comAdmin->setCurrentIndex(0);

  classTree->clear();
  openQuery(F_DataModule->Q_GClass5, u"select gc_key, gc_pid, gc_name, gc_sn from jxc_goodsclass order by gc_key"_s);
  QHash<int, QTreeWidgetItem*> byKey;
  qdb::Query& classes = F_DataModule->Q_GClass5;
  for (int row = 0; row < classes.recordCount(); ++row) {
    auto* item = new QTreeWidgetItem(QStringList{classes.value(row, u"gc_name"_s).toString()});
    item->setData(0, Qt::UserRole, classes.value(row, u"gc_sn"_s));
    QTreeWidgetItem* parentItem = byKey.value(classes.value(row, u"gc_pid"_s).toInt());
    if (parentItem)
      parentItem->addChild(item);
    else
      classTree->addTopLevelItem(item);
    byKey.insert(classes.value(row, u"gc_key"_s).toInt(), item);
  }
  classTree->expandAll();
  if (classTree->topLevelItemCount() > 0) classTree->setCurrentItem(classTree->topLevelItem(0));
  tsplb->clear();
  tghs->clear();
  tghs->setFocus();
  openParam.clear();
}

void TF_Cgth_Zdth_Search::takeClass() {
  QTreeWidgetItem* item = classTree->currentItem();
  if (!item) return;
  tsplb->setText(item->text(0));
  passDjh = item->data(0, Qt::UserRole).toString();
  RzPanel_Class->hide();
}

bool TF_Cgth_Zdth_Search::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tsplb && event->type() == QEvent::MouseButtonPress) RzPanel_Class->show();
  return qui::BaseForm::eventFilter(watched, event);
}

void TF_Cgth_Zdth_Search::receiveChoice(const QString& field, const QString& value) {
  if (field == u"tghs") tghs->setText(value);
}

// ---- supplier picker ----

TF_Cgth_Zdth_Search_GhsSele::TF_Cgth_Zdth_Search_GhsSele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgth_Zdth_Search_GhsSele"_s);
  setWindowFlag(Qt::FramelessWindowHint);
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"查找供货商(F2)："_s, this));
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  qui::refuseReservedPunctuation(tkey);
  top->addWidget(tkey, 1);
  layout->addLayout(top);
  cxGrid = new qui::DataGrid(this);
  cxGrid->setObjectName(u"cxGrid"_s);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setQueryModel(&F_DataModule->D_Ghsxx);
  layout->addWidget(cxGrid, 1);
  auto* buttons = new QHBoxLayout;
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改(F9)"_s);
  buttons->addWidget(btnModi);
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  layout->addLayout(buttons);
  setConfirmButton(u"btnOK"_s);
  connect(tkey, &QLineEdit::textChanged, this, [this](const QString& text) {
    openSupplierListMatching(text.trimmed());
    purchasing::setShownColumns(*cxGrid, {{u"ghs_sn"_s, u"编号"_s},
                                          {u"ghs_name"_s, u"供货商名称"_s},
                                          {u"ghs_lxr"_s, u"联系人"_s},
                                          {u"ghs_tele"_s, u"联系电话"_s},
                                          {u"ghs_address"_s, u"联系地址"_s}});
  });
  connect(btnOK, &QPushButton::clicked, this, &TF_Cgth_Zdth_Search_GhsSele::take);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &TF_Cgth_Zdth_Search_GhsSele::take);
  connect(btnModi, &QPushButton::clicked, this, [this] {
    if (!qui::gridHasRows(cxGrid)) return;
    if (QDialog* edit = commandForm(u"TF_Ghsgl_Modi"_s)) qui::runModal(*edit);
    openSupplierListMatching(tkey->text().trimmed());
  });
  connect(btnExit, &QPushButton::clicked, this, &TF_Cgth_Zdth_Search_GhsSele::reject);
}

void TF_Cgth_Zdth_Search_GhsSele::formActivate() {
  tkey->clear();
  openSupplierListMatching({});
  purchasing::setShownColumns(*cxGrid, {{u"ghs_sn"_s, u"编号"_s},
                                        {u"ghs_name"_s, u"供货商名称"_s},
                                        {u"ghs_lxr"_s, u"联系人"_s},
                                        {u"ghs_tele"_s, u"联系电话"_s},
                                        {u"ghs_address"_s, u"联系地址"_s}});
  tkey->setFocus();
}

void TF_Cgth_Zdth_Search_GhsSele::take() {
  if (!qui::gridHasRows(cxGrid)) return;
  const int row = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() : 0;
  qui::handBack(u"tghs"_s, cxGrid->query()->value(row, u"ghs_name"_s).toString());
  accept();
}

bool TF_Cgth_Zdth_Search_GhsSele::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    tkey->setFocus();
    return true;
  }
  if (event->key() == Qt::Key_F9) {
    btnModi->click();
    return true;
  }
  return false;
}

void TF_Cgth_Zdth_Search_GhsSele::formClose() { F_DataModule->Q_Ghsxx.close(); }
