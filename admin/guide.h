#pragma once
// The set-up guide 使用向导: five steps from the way of use to the first opening stock or
// purchase. Every form it opens goes through the main window's command for that form, with
// that command's right; the clearing step is for the administrator role only.
#include <optional>

#include "core/company.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TF_Guide : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Guide(QWidget* parent = nullptr);

  int page() const;
  void btnOK1Click();
  void btnNext2Click();
  void btnNext3Click();
  void btnNext5Click();
  void backupLinkClick();
  // The basic-data buttons of page 4, in order, with the command each runs.
  static const QStringList& basicDataCommands();

 protected:
  void formActivate() override;
  void confirm() override {}

 private:
  void showPage(int page);
  QWidget* makePage(const QString& note);
  void setCompanyValue();
  // Chooses the clearing the step offers first.
  void proposeClearing();

  QStackedWidget* pages_;
  QLabel* heading_;
  QLabel* footer_;
  QList<QLabel*> steps_;
  QPushButton* btnOK1_;
  QRadioButton* rData_;
  QRadioButton* rUse_;
  QLineEdit* tname_;
  QLineEdit* tjc_;
  QLineEdit* ttele_;
  QLineEdit* taddress_;
  QList<QRadioButton*> rClear_;
  QProgressBar* progress_;
  QRadioButton* rSele51_;
  QRadioButton* rSele52_;
  std::optional<OwnCompany> enteredCompany_;  // what step 2 stored in this showing
};

QUI_FORM_INSTANCE(TF_Guide, F_Guide)
