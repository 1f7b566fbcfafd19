/*
 * Deletes a list of goods after one confirmation, judging each item by itself, so a refusal does
 * not stop the rest. The caller hands the list over with setGoods before showing the form, since
 * activation displays its size. Refused goods are listed in the results box with the reason, while
 * deleted ones are only counted.
 */
#include "basicdata/goods/spxxgldele.h"
#include "basicdata/goods/goodswidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/goods/goodsrecord.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

TF_Spxxgl_Dele::TF_Spxxgl_Dele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl_Dele"_s);
  setWindowTitle(u"批量删除商品"_s);
  auto* layout = new QVBoxLayout(this);
  count_ = goodsui::addInfoLine(this, layout, u"选择商品个数："_s);
  count_->setObjectName(u"lblCount"_s);
  for (const QString& note :
       {u"已经发生业务的商品不会删除，"_s, u"商品删除之后无法恢复，"_s, u"请确认无误后点击“确认删除”按钮。"_s})
    layout->addWidget(new QLabel(note, this));
  auto* box = new QGroupBox(u"删除结果提示"_s, this);
  auto* boxLayout = new QVBoxLayout(box);
  results_ = new QPlainTextEdit(box);
  results_->setObjectName(u"mResult"_s);
  results_->setReadOnly(true);
  boxLayout->addWidget(results_);
  layout->addWidget(box, 1);
  auto* buttons = goodsui::addButtonRow(layout);
  connect(goodsui::addButton(this, buttons, u"确认删除(F5)"_s, u"btnOK"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Dele::okClick);
  connect(goodsui::addButton(this, buttons, u"退出(Esc)"_s, u"btnExit"_s), &QPushButton::clicked, this,
          &TF_Spxxgl_Dele::reject);
  resize(520, 420);
}

void TF_Spxxgl_Dele::setGoods(const QList<QPair<QString, QString>>& goods) { goods_ = goods; }

void TF_Spxxgl_Dele::formActivate() {
  count_->setText(QString::number(goods_.size()));
  results_->clear();
  deleted_ = 0;
}

void TF_Spxxgl_Dele::okClick() {
  if (!qui::question(u"您确定要删除选中商品信息吗！"_s)) return;
  results_->clear();
  QStringList lines;
  for (const auto& [sn, name] : std::as_const(goods_)) {
    const QString head = u"商品编号："_s + sn + u" 商品名称："_s + name;
    if (sn == goods::kBuiltInGoods) {
      lines.append(head + u"  为系统内置商品，不能删除！"_s);
      continue;
    }
    const QString doc = goods::businessDocument(sn);
    if (!doc.isEmpty()) {
      lines.append(head + u"  已发生过业务，单据号："_s + doc + u" 不能删除！"_s);
      continue;
    }
    // Goods used as an ingredient stay, otherwise the product made with them would refer to goods
    // that are gone. This check comes last, so goods with business as well are reported with their
    // document number only.
    if (const QString product = goods::productMadeWith(sn); !product.isEmpty()) {
      lines.append(head + u"  是商品“"_s + product + u"”的配料，不能删除！"_s);
      continue;
    }
    goods::deleteGoods(sn);
    ++deleted_;
  }
  // The list is emptied so that another click cannot run over goods already handled. The total in
  // deleted_ stays until the next activation.
  goods_.clear();
  // Only refusals have a line: with five goods chosen and two refused, the box shows two lines and
  // the message reports 3.
  results_->setPlainText(lines.join(u'\n'));
  qui::info(u"成功删除："_s + QString::number(deleted_) + u"  个商品信息。"_s);
}

QString TF_Spxxgl_Dele::results() const { return results_->toPlainText(); }

void TF_Spxxgl_Dele::reject() {
  passDjh.clear();
  qui::BaseForm::reject();
}
