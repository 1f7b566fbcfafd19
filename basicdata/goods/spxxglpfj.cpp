/*
 * Sets one price column of the goods table to another price column times a factor. The dialog
 * collects scope, target, source and factor, and saveClick hands them to applyPriceFormula, which
 * turns list positions into column names and runs one update inside a transaction. The order of
 * the list items and of the two column tables must therefore stay in step. setCurrentClass has to
 * run before a save for the current class, since a null class code means no class filter.
 */
#include "basicdata/goods/spxxglpfj.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/goods/goodswidgets.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace {
// Column names by item index; only these reach the statement.
const char* const kTargets[] = {"g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_lsj", "g_sj"};
// Ordered differently from kTargets: index 0 is g_sj here but g_sj1 there, so an index of one list
// can't be used in the other.
const char* const kSources[] = {"g_sj",  "g_sj1", "g_sj2", "g_sj3",  "g_sj4",
                                "g_sj5", "g_lsj", "g_jj",  "g_scjj", "g_pjjj"};
}  // namespace

// An index outside its table, such as the -1 of a combo box without selection, returns before any
// write.
void applyPriceFormula(int target, int source, double factor, const QString& classCode) {
  if (target < 0 || target >= int(std::size(kTargets)) || source < 0 || source >= int(std::size(kSources))) return;
  // Target 0, source 0 and factor 0.85 give "g_sj1 = g_sj * :f" with 0.85 bound. Target 6 with
  // source 0 scales g_sj by itself, so repeated runs compound.
  QString sql = u"update jxc_goods set %1 = %2 * :f"_s.arg(QLatin1String(kTargets[target]),
                                                           QLatin1String(kSources[source]));
  QVariantMap params{{u"f"_s, factor}};
  // Null, not empty, selects every goods; an empty code still filters.
  if (!classCode.isNull()) {
    sql += u" where gc_sn = :c"_s;
    params.insert(u"c"_s, classCode);
  }
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(sql, params);
  tx.commit();
}

TF_Spxxgl_Pfj::TF_Spxxgl_Pfj(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Pfj"_s);
  setWindowTitle(u"批量定义批发价"_s);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  form->addRow(u"当前类别："_s, className_ = new QLabel(this));
  scope_ = new QComboBox(this);
  scope_->setObjectName(u"comFw"_s);
  scope_->addItems({u"当前类别"_s, u"全部商品"_s});
  form->addRow(u"批发价定义范围："_s, scope_);
  target_ = new QComboBox(this);
  target_->setObjectName(u"comJb"_s);
  // Item order must match kTargets; a new item needs its column at the same position.
  target_->addItems({u"一级批发价"_s, u"二级批发价"_s, u"三级批发价"_s, u"四级批发价"_s, u"五级批发价"_s, u"零售价"_s,
                     u"预设售价"_s});
  form->addRow(u"批发价级别："_s, target_);
  auto* formula = new QHBoxLayout;
  formula->addWidget(new QLabel(u"批发价="_s, this));
  source_ = new QComboBox(this);
  source_->setObjectName(u"comJg"_s);
  // Item order must match kSources.
  source_->addItems({u"预设售价"_s, u"一级批发价"_s, u"二级批发价"_s, u"三级批发价"_s, u"四级批发价"_s, u"五级批发价"_s,
                     u"零售价"_s, u"预设进价"_s, u"上次进价"_s, u"成本均价"_s});
  formula->addWidget(source_);
  formula->addWidget(new QLabel(u"X "_s, this));
  factor_ = new QDoubleSpinBox(this);
  factor_->setObjectName(u"tbl"_s);
  factor_->setDecimals(4);
  factor_->setRange(0, 1000);
  formula->addWidget(factor_);
  layout->addLayout(formula);
  layout->addWidget(new QLabel(u"批发价=预设售价 X 0.xxxx 的格式"_s, this));
  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"保存(F5)"_s, u"btnSave"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Pfj::saveClick);
  connect(goodsui::addButton(this, buttons, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Pfj::reject);
}

void TF_Spxxgl_Pfj::setCurrentClass(const QString& code, const QString& name) {
  // Keeps the stored code non-null, so a goods without a class doesn't widen the update to the
  // whole table.
  classCode_ = code.isNull() ? u""_s : code;
  className_->setText(name);
}

void TF_Spxxgl_Pfj::formActivate() {
  // Each showing starts from the narrower scope, and factor 1 makes the untouched formula a plain
  // copy.
  scope_->setCurrentIndex(0);
  target_->setCurrentIndex(0);
  source_->setCurrentIndex(0);
  factor_->setValue(1);
}

void TF_Spxxgl_Pfj::saveClick() {
  applyPriceFormula(target_->currentIndex(), source_->currentIndex(), factor_->value(),
                    scope_->currentIndex() == 0 ? classCode_ : QString());
  accept();
}
