#pragma once
// "商品报损/报溢": loss and overflow documents on the document frame. One entry tab enters
// either kind ("单据类型：" comDjlx, while the document has no line), the pending tab lists
// both, and the query tab lists the audited documents of the kind chosen in comType as a
// document list, a summary by goods or a detail list, with the filter dialog TF_Bsby_Cx.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;

class TF_Bsby : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Bsby(QWidget* parent = nullptr);
  ~TF_Bsby() override;

  // The kind the query tab lists: the loss or the overflow.
  const docs::DocumentKind& queryKind() const;

  QLabel* LabelTitle = nullptr;  // "商品报损" / "商品报溢"
  QLabel* LabelRq = nullptr;     // "报损日期：" / "报溢日期："
  QComboBox* comDjlx = nullptr;  // the frame's kind box
  QComboBox* comType = nullptr;  // query tab: "单据类型："

  // The query filters of "高级查询" (empty: all), and whether the loss summary keeps to the
  // losses of stocktakings.
  QString filterCkSn;
  QString filterUserSn;
  bool filterPdOnly = false;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void resetHeader() override;
  void afterLinesChanged() override;
  void setScreenPrintVars(PrintVariables& vars) override;

 private:
  void showKindCaptions();
  void kindChosen();
  void bindPendingTab();
  void bindQueryTab();
  void searchAudited();
  void showAuditedRows();
  void runFilterDialog();
  // The conditions every query list shares over the header a and the warehouse c.
  QString auditedConditions(QVariantMap& params) const;
};

QUI_FORM_INSTANCE(TF_Bsby, F_Bsby)
