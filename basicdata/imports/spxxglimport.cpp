/*
 * Leads the operator through importing goods into one class: an explanation, the choice of class,
 * then the frame's mapping and rows panels. The answers gather in options_: the class from
 * takeClass, the numbering from prepareRowList, the name rule and warehouse from prepareImport.
 * entryText and writeRow pass options_ on to the import rules, so the class must be chosen before
 * the row list is built, and prepareImport must run before rows are written.
 */
#include "basicdata/imports/spxxglimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basicdata/goods/classtree.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxxgl_Import, F_Spxxgl_Import)

namespace {

// The first class in tree order without subclasses, else null.
QTreeWidgetItem* firstLeaf(QTreeWidgetItem* item) {
  if (!item) return nullptr;
  // A root without children comes back as its own leaf, which is why showClassStep compares the
  // result with the root.
  if (item->childCount() == 0) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* leaf = firstLeaf(item->child(i))) return leaf;
  return nullptr;
}

}  // namespace

TF_Spxxgl_Import::TF_Spxxgl_Import(QWidget* parent)
    : ImportWizard({u"F_Spxxgl_Import"_s, u"导入商品信息"_s, u"jxc_goods"_s, u"g_name"_s, u"选择要导入的 商品资料"_s,
                    u"商品编号"_s, QString(), u"模板文件/商品信息模板.xlsx"_s, true},
                   parent) {
  buildStartPanel();
  buildClassPanel();
  // Creates panelFields, panelRows, btnFieldsPrior and the option layouts, so everything below
  // that adds to them has to come after this call.
  buildImportPanels(true);
  chkAutoNumber = new QCheckBox(u"自动编号"_s, panelFields);
  chkAutoNumber->setObjectName(u"chkAutoNumber"_s);
  chkAutoNumber->setChecked(true);
  fieldsOptions()->addWidget(chkAutoNumber);
  connect(btnFieldsPrior, &QPushButton::clicked, this, [this] { pages->setCurrentWidget(panelClass); });

  auto* options = new QHBoxLayout;
  chkUniqueName = new QCheckBox(u"商品名称不允许重复"_s, panelRows);
  chkUniqueName->setObjectName(u"chkUniqueName"_s);
  options->addWidget(chkUniqueName);
  options->addSpacing(20);
  options->addWidget(new QLabel(u"导入仓库："_s, panelRows));
  comCk = new QComboBox(panelRows);
  comCk->setObjectName(u"comCk"_s);
  comCk->setMinimumWidth(160);
  options->addWidget(comCk);
  options->addStretch(1);
  rowsOptions()->addLayout(options);
}

void TF_Spxxgl_Import::buildStartPanel() {
  QVBoxLayout* layout = addPanel(panelStart, u"panelStart"_s, u"导入商品信息"_s);
  for (const QString& text :
       {u"本向导帮助您把Excel文件中的商品资料一次导入到系统中。"_s,
        u"1、编辑处理您要导入的Excel文件，第一行为标题信息，标题和"_s,
        u"   软件提供的Excel模板中的标题一致时，字段会自动对应。"_s,
        u"2、选择导入商品所属的类别（每次只能导入一个类别的商品）。"_s, u"3、打开Excel文件，选择要导入的字段。"_s,
        u"4、选择要导入的商品和导入仓库，点击“导入”按钮完成导入。"_s})
    layout->addWidget(new QLabel(text, panelStart));
  auto* templateLine = new QHBoxLayout;
  auto* link = importui::link(panelStart, u"btnStartTemplate"_s, u"软件提供的Excel模板"_s);
  templateLine->addWidget(link);
  templateLine->addStretch(1);
  layout->addLayout(templateLine);
  // btnTemplate does not exist yet while this panel is built; the lambda reads the member at the
  // click, when buildImportPanels has set it.
  connect(link, &QPushButton::clicked, this, [this] { btnTemplate->click(); });
  layout->addStretch(1);
  btnStart = addButton(panelStart, u"btnStart"_s, u"准备开始"_s);
  finishPanel(layout, {btnStart, addButton(panelStart, u"btnStartCancel"_s, u"取消"_s)});
  connect(btnStart, &QPushButton::clicked, this, &TF_Spxxgl_Import::showClassStep);
}

void TF_Spxxgl_Import::buildClassPanel() {
  QVBoxLayout* layout = addPanel(panelClass, u"panelClass"_s, u"第一步：选择导入类别"_s);
  classTree = new QTreeWidget(panelClass);
  classTree->setObjectName(u"classTree"_s);
  layout->addWidget(classTree, 1);
  auto* chosen = new QHBoxLayout;
  chosen->addWidget(new QLabel(u"所选类别："_s, panelClass));
  lblClass = new QLabel(panelClass);
  lblClass->setObjectName(u"lblClass"_s);
  lblClass->setStyleSheet(u"color: red;"_s);
  chosen->addWidget(lblClass);
  chosen->addStretch(1);
  layout->addLayout(chosen);
  layout->addWidget(new QLabel(u"说明：每次只能导入一个类别的商品。"_s, panelClass));
  auto* prior = addButton(panelClass, u"btnClassPrior"_s, u"上一步"_s);
  btnClassNext = addButton(panelClass, u"btnClassNext"_s, u"下一步"_s);
  finishPanel(layout, {prior, btnClassNext, addButton(panelClass, u"btnClassCancel"_s, u"取消"_s)});
  connect(prior, &QPushButton::clicked, this, [this] { pages->setCurrentWidget(panelStart); });
  connect(btnClassNext, &QPushButton::clicked, this, &TF_Spxxgl_Import::classStepNext);
  // Selecting by mouse, by keyboard or through setCurrentItem all end in takeClass, so the label,
  // options_ and the next button follow the current item.
  connect(classTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { takeClass(item); });
}

void TF_Spxxgl_Import::startOver() {
  ImportWizard::startOver();
  fillWarehouses();
  // Set after the base has reset itself, so the wizard opens on the explanation and not on a panel
  // of the frame.
  pages->setCurrentWidget(panelStart);
  btnStart->setFocus();
}

void TF_Spxxgl_Import::fillWarehouses() {
  // With csCgyh at "1", operators outside the administrator role see only warehouses whose ck_asn
  // lists their number. Both sides are wrapped in commas so that whole numbers match: in "3,12"
  // operator 12 is found as ",12,", while operator 2 looks for ",2," and finds nothing.
  if (csCgyh == u"1" && curRoleSn != kAdministratorRole)
    fillComboKeyedWhere(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :operator || ',') > 0"_s, QString(),
                        {{u"operator"_s, curOperatorSn}});
  else
    fillPlainComboKeyed(comCk, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s);
  // The first warehouse is preselected; an empty list gets no selection, and prepareImport refuses
  // to go on without a warehouse number.
  comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
}

void TF_Spxxgl_Import::showClassStep() {
  QTreeWidgetItem* root = goodsclass::fillClassTree(classTree);
  classTree->expandAll();
  QTreeWidgetItem* leaf = firstLeaf(root);
  // Filling the tree can move the current item and so call takeClass; the class is therefore reset
  // after the fill and before the first leaf is selected.
  options_.classId = 0;
  takeClass(nullptr);
  // Selecting the leaf enables the next button through takeClass. If the tree holds just the root,
  // nothing is selected and the button stays disabled.
  if (leaf && leaf != root) classTree->setCurrentItem(leaf);
  pages->setCurrentWidget(panelClass);
  classTree->setFocus();
}

void TF_Spxxgl_Import::takeClass(QTreeWidgetItem* item) {
  // Only a class without subclasses can take the goods; the built-in root never can.
  if (!item || item->childCount() > 0 || !item->parent()) {
    btnClassNext->setEnabled(false);
    return;
  }
  // The class id also decides the first number proposed in prepareRowList.
  options_.classId = goodsclass::itemClassId(item);
  options_.classCode = goodsclass::itemCode(item);
  lblClass->setText(item->text(0));
  btnClassNext->setEnabled(true);
}

void TF_Spxxgl_Import::classStepNext() {
  if (!btnClassNext->isEnabled()) return;
  showMapping();
}

void TF_Spxxgl_Import::prepareRowList() {
  options_.autoNumber = chkAutoNumber->isChecked();
  // Asked once per list; entryText works out each row's number from this first one and the sheet
  // row, without asking again.
  firstProposed_ = nextGoodsSn(options_.classId);
}

QString TF_Spxxgl_Import::entryText(const importing::MappedRow& row, int sheetRow) {
  // Builds "[number]name" with the name cut to 64 characters and its straight quotes replaced by
  // "‘". This changes only the shown text; writeRow gets the row itself.
  return u"["_s + importing::proposedGoodsNumber(row, options_, firstProposed_, sheetRow) + u"]"_s +
         QString(row.text(u"g_name"_s).left(64)).replace(u'\'', u"‘"_s);
}

bool TF_Spxxgl_Import::prepareImport() {
  // Read again here, so the import goes by the state of the boxes at this moment.
  options_.autoNumber = chkAutoNumber->isChecked();
  options_.uniqueNames = chkUniqueName->isChecked();
  options_.warehouseSn = getPlainComboSn(comCk, comCk->currentIndex());
  if (options_.warehouseSn.isEmpty()) {
    qui::warning(u"请选择导入仓库！"_s);
    return false;
  }
  return true;
}

void TF_Spxxgl_Import::writeRow(const importing::MappedRow& row) { importing::importGoodsRow(row, options_); }
