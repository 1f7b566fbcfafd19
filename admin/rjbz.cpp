/*
 * Shows the help window: a column of buttons on the left and a browser page on the right. The
 * constructor builds the window and wires the buttons once, while formActivate fills the browser,
 * so the page is looked up again whenever the form is activated.
 */
#include "admin/rjbz.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/para.h"
#include "platform/os/desktop.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Rjbz, F_Rjbz)

TF_Rjbz::TF_Rjbz(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Rjbz"_s);
  setWindowTitle(u"软件帮助"_s);
  auto* layout = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  // The order of this list matters, because the connections below pick the buttons by position:
  // made[0] opens the website and made[4] closes the form. A button inserted in between shifts
  // those after it.
  const QList<qui::ButtonSpec> names{{u"技术支持"_s, u"btnJszc"_s},
                                     {u"使用向导"_s, u"btnGuide"_s},
                                     {u"每日一贴"_s, u"btnMryt"_s},
                                     {u"关于软件"_s, u"btnAbout"_s},
                                     {u"退出"_s, u"btnExit"_s}};
  const auto made = qui::addButtons(column, names, false);
  for (QPushButton* b : made) b->setMinimumWidth(110);
  column->addStretch();
  layout->addLayout(column);
  auto* pages = new QTabWidget;
  pages->setObjectName(u"cxPage"_s);
  Web1_ = new QTextBrowser;
  Web1_->setObjectName(u"Web1"_s);
  // Links to outside addresses go to the desktop's handler instead of being loaded into this pane.
  Web1_->setOpenExternalLinks(true);
  pages->addTab(Web1_, u"在线帮助"_s);
  layout->addWidget(pages, 1);
  connect(made[0], &QPushButton::clicked, this, [] { qos::openWithDesktop(makerWebsite); });
  // The set-up guide, the tip of the day and the about box are opened by name: whichever
  // library supplies them has registered them.
  connect(made[1], &QPushButton::clicked, this, [] { showCommandForm(u"TF_Guide"_s); });
  connect(made[2], &QPushButton::clicked, this, [] { showCommandForm(u"TF_Mryt"_s); });
  connect(made[3], &QPushButton::clicked, this, [] { showCommandForm(u"TF_About"_s); });
  connect(made[4], &QPushButton::clicked, this, &TF_Rjbz::reject);
  resize(900, 620);
}

// The file name is appended without a separator, so shippedDir() has to end in one. When the page
// is missing its path is shown instead, escaped so that a folder name containing & or < appears
// literally.
void TF_Rjbz::formActivate() {
  const QString page = qos::shippedDir() + u"readme.htm"_s;
  if (QFileInfo::exists(page))
    Web1_->setSource(QUrl::fromLocalFile(page));
  else
    Web1_->setHtml(u"<p>找不到帮助文件：%1</p>"_s.arg(QDir::toNativeSeparators(page).toHtmlEscaped()));
}
