/*
 * Shows six sale prices of one goods in read-only boxes and hands the chosen one back to the
 * opener. Activation settles which goods is meant, reads its prices with one query and stores each
 * twice: formatted as the box's text and as read in its "price" property. A button and a double
 * click both end in choose, which hands back the property and closes the form. Captions, column
 * names and boxes share one index from 0 to 5, so their order must stay in step.
 */
#include "sales/price.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/ui/caller.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Price, F_Price)

namespace {
const char* const kPriceCaptions[] = {"0.预设售价：",   "1.一级批发价：", "2.二级批发价：",
                                      "3.三级批发价：", "4.四级批发价：", "5.五级批发价："};
const char* const kColumns[] = {"g_sj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5"};

// The tags of the line dialogs whose goods the chooser serves.
bool openedByLineDialog() {
  return !passDjh.isEmpty() && (openParam == u"spxs"_s || openParam == u"xsth"_s || openParam == u"spdd"_s);
}
}  // namespace

TF_Price::TF_Price(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Price"_s);
  setWindowTitle(u"商品售价选择"_s);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(u"商品编号："_s, this), 0, 0);
  grid->addWidget(snLabel_ = new QLabel(this), 0, 1, 1, 2);
  grid->addWidget(new QLabel(u"商品名称："_s, this), 1, 0);
  grid->addWidget(nameLabel_ = new QLabel(this), 1, 1, 1, 2);
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(kPriceCaptions[i]), this), i + 2, 0);
    prices_[i] = new QLineEdit(this);
    prices_[i]->setObjectName(QLatin1String(kColumns[i]));
    prices_[i]->setReadOnly(true);
    // QLineEdit has no double-click signal, so the form watches the box's events in eventFilter.
    prices_[i]->installEventFilter(this);
    grid->addWidget(prices_[i], i + 2, 1);
    auto* pick = new QPushButton(u"选择"_s, this);
    pick->setObjectName(u"btnPrice%1"_s.arg(i));
    connect(pick, &QPushButton::clicked, this, [this, i] { choose(i); });
    grid->addWidget(pick, i + 2, 2);
  }
  grid->addWidget(new QLabel(u"双击价格或点\r\r击对应的按钮\r\r选择价格"_s, this), 2, 3, 4, 1);
  auto* exitButton = new QPushButton(u"退出(Esc)"_s, this);
  exitButton->setObjectName(u"btnExit"_s);
  connect(exitButton, &QPushButton::clicked, this, &TF_Price::reject);
  grid->addWidget(exitButton, 8, 3);
}

void TF_Price::setGoods(const QString& goodsSn, const QString& goodsName) {
  sn_ = goodsSn;
  name_ = goodsName;
}

void TF_Price::formActivate() {
  // This has to run before sn_ is used below, and it replaces whatever setGoods was given earlier.
  if (openedByLineDialog())
    setGoods(passDjh, queryValue(u"select g_name from jxc_goods where g_sn = :g"_s, {{u"g"_s, passDjh}}));
  snLabel_->setText(sn_);
  nameLabel_->setText(name_);
  openSelect(u"select g_sj, g_sj1, g_sj2, g_sj3, g_sj4, g_sj5 from jxc_goods where g_sn = :g"_s, {{u"g"_s, sn_}});
  for (int i = 0; i < 6; ++i) {
    const QString value = selectedText(QLatin1String(kColumns[i]));
    prices_[i]->setText(formatByMask(value.toDouble(), moneyDisplayFormat(moneyDecimals)));
    // The value is kept apart from the text so that the display format cannot cut decimals off the
    // price handed back. An empty value is handed back as "0".
    prices_[i]->setProperty("price", value.isEmpty() ? u"0"_s : value);
  }
  F_DataModule->QuerySelect.close();
}

void TF_Price::choose(int level) {
  qui::handBack(u"tgsj"_s, prices_[level]->property("price").toString());
  accept();
}

bool TF_Price::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 6; ++i)
      if (watched == prices_[i]) {
        choose(i);
        // The event ends here, since the choice has already closed the form.
        return true;
      }
  }
  return qui::BaseForm::eventFilter(watched, event);
}
