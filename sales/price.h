#pragma once
// The price chooser 商品售价选择 (TF_Price): a sales-side line dialog lets the operator take one
// of its goods' six sale prices (the preset sale price and the five level prices) into its
// price field. A line dialog opens it by name inside a qui::CallerScope with openParam set to
// its tag ("spxs", "xsth", "spdd"), and the chooser serves the dialog's goods (passDjh); any
// other opener names the goods with setGoods. The chosen price goes back as
// handBack("tgsj", price).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;

class TF_Price : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Price(QWidget* parent = nullptr);
  void setGoods(const QString& goodsSn, const QString& goodsName);
  // Hands the price of that level (0 the preset sale price, 1 to 5 the level prices) back
  // and closes.
  void choose(int level);

 protected:
  void formActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString sn_, name_;
  QLabel *snLabel_, *nameLabel_;
  QLineEdit* prices_[6];
};

QUI_FORM_INSTANCE(TF_Price, F_Price)
