/*
 * Runs the two dialogs that pick a class for goods and move a class within the tree. Both fill a
 * class tree on activation and let its current item feed a member, which the confirm button then
 * uses. The chooser talks to its caller through the global passDjh, which brings a count in and
 * carries a class code out. The move dialog needs setSource before it is shown and leaves the move
 * itself to goodsclass::moveClass.
 */
#include "basicdata/goods/spxxglclass.h"
#include "basicdata/goods/goodswidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basicdata/goods/classtree.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

QTreeWidget* classTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(u"classTree"_s);
  return tree;
}

// Making the root current fires currentItemChanged, so the dialog's own handler has already run
// when this returns. A tree without a root is left as it is.
void showRootExpanded(QTreeWidget* tree) {
  QTreeWidgetItem* root = goodsclass::fillClassTree(tree);
  if (!root) return;
  root->setExpanded(true);
  tree->setCurrentItem(root);
}

}  // namespace

TF_Spxxgl_Class::TF_Spxxgl_Class(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Class"_s);
  setWindowTitle(u"修改商品类别"_s);
  auto* layout = new QVBoxLayout(this);
  count_ = goodsui::addInfoLine(this, layout, u"选择商品个数："_s);
  chosen_ = goodsui::addInfoLine(this, layout, u"选择商品类别："_s);
  layout->addWidget(tree_ = classTree(this), 1);
  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"确定(F5)"_s, u"btnOK"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Class::okClick);
  connect(goodsui::addButton(this, buttons, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Class::reject);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    chosen_->setText(item->text(0));
    code_ = goodsclass::itemCode(item);
  });
  resize(320, 460);
}

void TF_Spxxgl_Class::formActivate() {
  // passDjh is read and emptied at once, so the count cannot be taken for a class code later.
  count_->setText(passDjh);
  passDjh.clear();
  showRootExpanded(tree_);
  // These are cleared after the tree is filled, because selecting the root has just written its
  // name and code here. In the other order OK would accept the root without any choice made.
  chosen_->clear();
  code_.clear();
}

void TF_Spxxgl_Class::okClick() {
  if (code_.isEmpty()) {
    qui::info(u"请选择商品类别！"_s);
    return;
  }
  passDjh = code_;
  accept();
}

void TF_Spxxgl_Class::reject() {
  passDjh.clear();
  qui::BaseForm::reject();
}

TF_Spxxgl_Move::TF_Spxxgl_Move(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Move"_s);
  setWindowTitle(u"商品类别移动"_s);
  auto* layout = new QVBoxLayout(this);
  sourceName_ = goodsui::addInfoLine(this, layout, u"将商品类别："_s);
  auto* modeRow = new QHBoxLayout;
  layout->addLayout(modeRow);
  modeRow->addWidget(new QLabel(u"移动到下面选中类别的："_s, this));
  mode_ = new QComboBox(this);
  mode_->setObjectName(u"comLb"_s);
  // okClick casts the index straight to goodsclass::MoveMode, so the order of these entries must
  // match the values of that enum.
  mode_->addItems({u"下级类别"_s, u"同级下一行"_s, u"同级上一行"_s});
  modeRow->addWidget(mode_, 1);
  targetName_ = goodsui::addInfoLine(this, layout, u"所选类别："_s);
  layout->addWidget(tree_ = classTree(this), 1);
  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"确定移动"_s, u"btnOK"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Move::okClick);
  connect(goodsui::addButton(this, buttons, u"取消"_s, u"btnCancel"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Move::reject);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    target_ = goodsclass::itemRowId(item);
    targetName_->setText(item->text(0));
  });
  resize(340, 480);
}

void TF_Spxxgl_Move::setSource(int classRowId) { source_ = classRowId; }

void TF_Spxxgl_Move::formActivate() {
  sourceName_->setText(queryValue(u"select gc_name from jxc_goodsclass where id = :id"_s, {{u"id"_s, source_}}));
  mode_->setCurrentIndex(0);
  showRootExpanded(tree_);
}

void TF_Spxxgl_Move::okClick() {
  // The answer is a refusal text, empty when the move succeeded. A refusal keeps the dialog open,
  // so another target or mode can be tried.
  const QString refusal = goodsclass::moveClass(source_, target_,
                                                static_cast<goodsclass::MoveMode>(mode_->currentIndex()));
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  qui::info(u"类别移动成功！"_s);
  accept();
}
