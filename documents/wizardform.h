#pragma once
// A document form of wizard entry tabs (split and bundle): for each kind an entry tab, a
// two-step wizard (documents/wizardtab.h) of its own kind and service, then for each kind its
// pending tab and its query tab of audited documents. The kinds' lists name the header goods
// (its name, short code, number and specification are what the searches look in), its
// quantity, unit cost and value; the query tabs show the document list only and share one
// filter of warehouse and handler. A member adds its names, its filter dialog and the hooks
// of its own rules.
#include <QList>
#include <memory>
#include <vector>

#include "documents/documentservice.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"

class QTabWidget;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}

namespace docs {

class PendingTab;
class QueryTab;
class WizardTab;

class WizardForm : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  // The kinds in their tabs' order; each kind's tab captions name its entry, pending and
  // query tabs, the form takes the first kind's caption.
  explicit WizardForm(const QList<DocumentRules*>& kinds, QWidget* parent = nullptr);
  ~WizardForm() override;

  void receiveChoice(const QString&, const QString&) override {}

  DocumentService& service(int kindIndex) { return *services_[kindIndex]; }
  // The warehouse and handler every query tab keeps to; empty: all.
  void setQueryFilters(const QString& warehouseSn, const QString& staffSn);
  // The lines of the document in a lines grid of a pending or query tab (every operator's).
  void openDocumentLinesOf(int kindIndex, qdb::Query& lines, const QString& docNo) const;

  QTabWidget* cxPageControl = nullptr;
  QList<WizardTab*> entryTabs;
  QList<PendingTab*> pendingTabs;
  QList<QueryTab*> queryTabs;

 protected:
  // On each new showing, after the frame has prepared its tabs: the member's lists and rights.
  virtual void prepareShowing() {}
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  // Each entry tab with unsaved lines asks whether to save them.
  bool formCloseQuery() override;
  void formClose() override;

 private:
  WizardTab* currentEntryTab() const;
  void bindPendingTab(int kindIndex);
  void bindQueryTab(int kindIndex);
  void searchAudited(int kindIndex);
  void showAuditedLines(int kindIndex);
  // The list print of a pending or audited list: number, date, warehouse, goods, unit cost,
  // quantity and value under the title.
  void printDocumentList(int kindIndex, const qui::DataGrid& list, const QString& title, const QVariantMap& variables);
  void applyKindRights();

  struct AuditedList {
    std::unique_ptr<qdb::Query> list, lines;
    std::unique_ptr<qdb::QueryModel> listModel, linesModel;
  };
  std::vector<std::unique_ptr<DocumentService>> services_;
  std::vector<AuditedList> audited_;
  QString filterWarehouse_;
  QString filterStaff_;
};

}  // namespace docs
