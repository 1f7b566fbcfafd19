#pragma once
// 合同查看 (TF_Htgl_Chakan): the contract whose key is in openParam, its party, handler, date,
// name, contents and the source name of its attachment. Clicking the attachment opens it with
// the desktop: the copy beside the program, or, with a file server set, the server's copy
// fetched into the side's folder under its source name.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TF_Htgl_Chakan : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Htgl_Chakan(QWidget* parent = nullptr);

  QLabel* labDw;
  QLabel* labUser;
  QLabel* labRq;
  QLabel* labName;
  QPushButton* labFj;  // the attachment's source name, clicked to open it
  QPlainTextEdit* tnote;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void openAttachment();

  QString type_, path_, storedName_, sourceName_;
};

QUI_FORM_INSTANCE(TF_Htgl_Chakan, F_Htgl_Chakan)
