#pragma once
// "客户借货管理" (TF_Khjhgl): goods lent to customers on the document frame over the loan's
// kind (relations/loanrules.h). The entry tab "客户借货" takes the customer, warehouse, handler
// and the goods through the picker TF_Khjhgl_Add and the line dialog TF_Khjhgl_Sele; the tab
// "待审核借货单" edits, audits, deletes and re-dates pending loans; the tab "借货查询" lists
// audited loans or returns (comDjlx) as documents or lines, un-audits them and opens the
// return TF_Khjhgl_Hh and the conversion into a sale TF_Khjhgl_Xs.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace queries {
class PartyPicker;
}

class TF_Khjhgl : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Khjhgl(QWidget* parent = nullptr);

  // Audits the pending loan (the pending tab's audits): the warehouse's shortage refused or
  // asked first; false when it was not audited.
  bool checkDj(const QString& docNo);

  // The query tab's own controls.
  QComboBox* comDjlx = nullptr;   // "借货查询" / "还货查询"
  QLineEdit* tKhName1 = nullptr;  // the customer of the query
  QToolButton* btnKh1 = nullptr;  // every customer in the panel
  QLineEdit* tKhName3 = nullptr;  // "单据编号或备注：" / "商品名称或编号："
  QPushButton* btnHh = nullptr;   // "整单还货" / "客户还货"
  QPushButton* btnXs = nullptr;   // "借转销售"
  queries::PartyPicker* khPanel = nullptr;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void afterLinesChanged() override;
  docs::SaveRequest saveRequest() override;
  void setScreenPrintVars(PrintVariables& vars) override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void bindPendingTab();
  void buildQueryTab();
  void resetQueryTab();
  // The captions, buttons and search box of the type and view shown; the search box is
  // emptied when either changed since the last search.
  void showQueryView();
  void searchAudited();
  void showAuditedLines();
  void printAuditedList();
  void returnGoods();
  void convertToSale();
  bool returnsShown() const;

  int shownType_ = -1;
  int shownView_ = -1;
};

QUI_FORM_INSTANCE(TF_Khjhgl, F_Khjhgl)
