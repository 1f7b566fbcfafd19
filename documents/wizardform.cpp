#include "documents/wizardform.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/datamodule.h"
#include "documents/pendingtab.h"
#include "documents/wizardtab.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

WizardForm::WizardForm(const QList<DocumentRules*>& kinds, QWidget* parent) : qui::BaseForm(parent) {
  const DocumentKind& first = kinds.first()->kind();
  setWindowTitle(first.caption);
  const QRect area = screen()->availableGeometry();
  resize(std::clamp(area.width() * 3 / 4, 1000, 1440), std::clamp(area.height() * 4 / 5, 700, 900));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  cxPageControl = qui::named(new QTabWidget(this), u"cxPageControl"_s);
  layout->addWidget(cxPageControl);
  QList<PendingKind> pendingKinds;
  for (DocumentRules* rules : kinds) {
    services_.push_back(std::make_unique<DocumentService>(*rules));
    auto* tab = new WizardTab(*rules, *services_.back(), *this, cxPageControl);
    tab->setObjectName(u"cxTab%1"_s.arg(entryTabs.size() + 1));
    cxPageControl->addTab(tab, rules->kind().tabCaptions.value(0));
    entryTabs.append(tab);
    pendingKinds.append({rules->kind().tabCaptions.value(0), services_.back().get()});
  }
  pendingTab = new PendingTab(first.printing.listTitle, this);
  pendingTab->setObjectName(u"cxTab%1"_s.arg(entryTabs.size() + 1));
  cxPageControl->addTab(pendingTab, first.tabCaptions.value(1));
  PendingTabSetup setup;
  setup.lineColumns = u"s.*, g.g_name, g.dw_name, g.gg_name, g.color_name"_s;
  pendingTab->bind(*this, std::move(pendingKinds), std::move(setup), {});
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (cxPageControl->widget(index) == pendingTab) pendingTab->runSearch();
  });
}

WizardForm::~WizardForm() = default;

WizardTab* WizardForm::currentEntryTab() const { return qobject_cast<WizardTab*>(cxPageControl->currentWidget()); }

void WizardForm::formActivate() {
  // Coming back from a picker or a line dialog keeps each document as the operator left it.
  if (!takeShowing()) {
    if (WizardTab* tab = currentEntryTab()) tab->showLinesAgain();
    return;
  }
  cxPageControl->setCurrentIndex(0);
  pendingTab->applyRights();
  for (WizardTab* tab : entryTabs) {
    tab->prepare();
    tab->start();
  }
}

bool WizardForm::formKeyDown(QKeyEvent* event) {
  if (WizardTab* tab = currentEntryTab()) return tab->handleKey(event);
  if (cxPageControl->currentWidget() == pendingTab) {
    if (pendingTab->handleKey(event)) return true;
    if (event->key() == Qt::Key_F2) {
      pendingTab->runSearch();
      return true;
    }
    // F5 on the list saves nothing.
    return event->key() == Qt::Key_F5;
  }
  return false;
}

bool WizardForm::formCloseQuery() {
  for (WizardTab* tab : entryTabs) {
    if (!tab->hasLines()) continue;
    cxPageControl->setCurrentWidget(tab);
    switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
      case qui::Answer::Yes:
        if (!tab->atResult()) tab->next();
        tab->save();
        break;
      case qui::Answer::No:
        tab->entry().discardLines();
        break;
      case qui::Answer::Cancel:
        return false;
    }
  }
  return true;
}

void WizardForm::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Shdj, &F_DataModule->Q_Shsp}) q->close();
}

}  // namespace docs
