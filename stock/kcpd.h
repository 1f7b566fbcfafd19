#pragma once
// Stocktaking 库存盘点 (TF_Kcpd): the counted quantities of one warehouse's goods on a sheet of
// the document frame, entered through the picker TF_Kcpd_Add, the count dialog TF_Kcpd_Sele
// or a workbook (TF_Kcpd_Import); its pending tab audits the sheets, its query tab lists the
// audited ones, takes one back, or takes back every document booked after the last sheet.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;

class TF_Kcpd : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Kcpd(QWidget* parent = nullptr);

  // Published routines the dialogs call.
  void updateBottomJe();
  bool checkDj(const QString& docNo);
  // "盘点数据导入": the workbook import into the sheet on screen.
  void importCounts();
  // "取消盘点之后的全部单据".
  void unauditAfterLastStocktake();

  QLineEdit* tkcsl;  // "库存数量："
  QLineEdit* tpdsl;  // "盘点数量："
  QPushButton* btnInOut;
  QPushButton* btnUnChkAll;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void afterLinesChanged() override;
  // The sheet's totals of counted and physical stock.
  docs::SaveRequest saveRequest() override;

 private:
  void bindPendingTab();
  void bindQueryTab();
  void searchAudited();
  void showAuditedLines();
  void applyFormats();
};

QUI_FORM_INSTANCE(TF_Kcpd, F_Kcpd)
