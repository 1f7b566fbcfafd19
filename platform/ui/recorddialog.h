#pragma once
#include "platform/ui/baseform.h"

class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace qui {

// The frame of an add or modify dialog: a titled frame of captioned fields, then the buttons
// "确定(F5)" (btnOK) and "取消(Esc)" (btnCancel). btnOK runs saveValue(); the dialog closes
// accepted when that returns true and stays open with its input otherwise. F5, Esc and Enter
// behave as in every form.
class RecordDialog : public BaseForm {
  Q_OBJECT
 public:
  explicit RecordDialog(const QString& frameTitle, QWidget* parent = nullptr);

  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Runs the save as a click of btnOK does.
  void btnOKClick();

 protected:
  // Adds a field under its caption; the widget gets the objectName when one is given.
  void addField(const QString& caption, QWidget* field, const QString& objectName = {});
  // A row that spans both columns of the frame.
  void addWideRow(QWidget* widget);
  void setButtonTexts(const QString& ok, const QString& cancel);
  QVBoxLayout* mainLayout() const { return main_; }
  QFormLayout* fields() const { return form_; }

  // Checks and stores the input; false keeps the dialog open.
  virtual bool saveValue() = 0;

 private:
  QVBoxLayout* main_;
  QGroupBox* frame_;
  QFormLayout* form_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace qui
