#pragma once
// A document form of wizard entry tabs (split and bundle): one entry tab per kind, each a
// two-step wizard (documents/wizardtab.h) of its own kind and service, and one pending tab
// listing the pending documents of every kind. The kinds share the form's caption and tab
// captions (the first kind's); each kind's rules stay its own.
#include <QList>
#include <memory>
#include <vector>

#include "documents/documentservice.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

class QTabWidget;

namespace docs {

class PendingTab;
class WizardTab;

class WizardForm : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  // The kinds in their tabs' order; each is entered on a tab captioned with its first tab
  // caption, the pending tab takes the first kind's second.
  explicit WizardForm(const QList<DocumentRules*>& kinds, QWidget* parent = nullptr);
  ~WizardForm() override;

  void receiveChoice(const QString&, const QString&) override {}

  QTabWidget* cxPageControl = nullptr;
  QList<WizardTab*> entryTabs;
  PendingTab* pendingTab = nullptr;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  // Each entry tab with unsaved lines asks whether to save them.
  bool formCloseQuery() override;
  void formClose() override;

 private:
  WizardTab* currentEntryTab() const;

  std::vector<std::unique_ptr<DocumentService>> services_;
};

}  // namespace docs
