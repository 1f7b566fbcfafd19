#pragma once
// The text-message form TF_Sms "发送短信": the compose page writes one message to chosen
// members (the picker lists the available members with a mobile number) and sends it under
// the page's number; the history page "已发短信" lists, deletes and resends the messages sent
// and opens the settings TF_Sms_Cs. Opened modally by the member list.
#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}

class TF_Sms : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Sms(QWidget* parent = nullptr);
  ~TF_Sms() override;

  QTabWidget* smsPage;
  // The compose page.
  QLabel* lblDjh;
  QDateEdit* dateCg;
  QPlainTextEdit* tnote;
  QPushButton* btnAdd;
  QPushButton* btnDele;
  QPushButton* btnSend;
  QPushButton* btnExit1;
  qui::DataGrid* gridHy;
  QFrame* pnlPick;
  QLineEdit* tkey;
  qui::DataGrid* gridPick;
  QPushButton* btnPickOK;
  QPushButton* btnPickExit;
  // The history page.
  qui::PeriodPicker period;
  QLineEdit* tKey2;
  QPushButton* btnSearch;
  QPushButton* btnDelete2;
  QPushButton* btnDeleteAll;
  QPushButton* btnResend;
  QPushButton* btnCs;
  QPushButton* btnExport;
  QPushButton* btnExit2;
  qui::DataGrid* gridHis;

  void showPicker();
  void hidePicker();
  void takePicked();
  void deleteComposeRow();
  // True when the page was sent (or had nothing to refuse); false when a refusal was shown.
  bool sendPage();
  void searchHistory();
  void deleteHistory();
  void deleteAll();
  void resend();
  void openSettings();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;
  void formClose() override;

 private:
  QWidget* buildComposePage();
  QWidget* buildHistoryPage();
  void startAfresh();
  void reopenPageRows();
  void filterPicker();
  void dateChanged();
  bool pageHasRows() const;

  QString messageNo_;
  QString numberDate_;
  bool settingDate_ = false;
  qdb::Query* history_;
  qdb::QueryModel* historyModel_;
};

QUI_FORM_INSTANCE(TF_Sms, F_Sms)
