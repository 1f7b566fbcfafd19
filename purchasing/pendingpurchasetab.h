#pragma once
// The widget glue of a purchase kind's pending tab: the frame's PendingTab driven by the
// kind's PendingPurchaseList. The form gives what differs: how one document and all of them
// are audited, and how a pending header is edited.
#include <functional>

#include "purchasing/pendingpurchase.h"

namespace docs {
class DocumentForm;
class PendingTab;
}  // namespace docs
class QComboBox;
class QLineEdit;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace purchasing {

struct PendingTabCommands {
  // "审核单据(&W)" on the selected document (its number and date); the tab refreshes after.
  std::function<void(const QString& docNo, const QString& date)> auditOne;
  // One document of "审核全部".
  std::function<void(const QString& docNo, const QString& date)> auditEach;
  // The header edit of the selected document; the number it ends under, empty when unsaved.
  std::function<QString(const QString& docNo)> editHeader;
  // Preview of the selected document.
  std::function<void(const QString& docNo)> view;
};

class PendingPurchaseTab {
 public:
  PendingPurchaseTab(docs::DocumentForm& form, docs::PendingTab& tab, const PendingPurchaseList& list, qdb::QueryModel& listModel,
                     qdb::QueryModel& linesModel, PendingTabCommands commands);

  // The search and the lines of the selected document (setShspList).
  void search();
  void showSelectedLines();
  // The selected document's number, empty without rows.
  QString selectedNumber() const;
  // The header amounts of the selected document after its lines changed (updateCheckShdjYfje).
  void updateSelectedAmounts();

 private:
  void addGoods();
  void modifyLine();
  void deleteLine();
  void deleteDocument();
  void auditAll();
  void relocate(const QString& docNo);
  QString selectedDate() const;
  void targetSelected() const;

  QLineEdit* tGhsName_;
  QComboBox* comSort_;
  docs::DocumentForm& form_;
  docs::PendingTab& tab_;
  const PendingPurchaseList& list_;
  qdb::QueryModel& listModel_;
  qdb::QueryModel& linesModel_;
  PendingTabCommands commands_;
};

}  // namespace purchasing
