#pragma once
// The print-layout chooser of sales and purchase receipts: the caller sets prinDjType
// ("spxs" sale, "cgjh" purchase receipt), shows it modally and prints with rptSale or
// rptPurchase, which a click on a layout changes at once.
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QRadioButton;

// One layout the chooser offers for a document kind.
struct PrintLayout {
  QString file;     // the template under report/
  QString caption;  // the text of its button
  bool allowed;     // the operator may see the prices it shows
  bool present;     // the template is in report/
};

// The layouts of a document kind in button order; empty for a kind the chooser doesn't serve.
QList<PrintLayout> printLayouts(const QString& kind);

class TF_PrinSele : public QDialog {
  Q_OBJECT
 public:
  explicit TF_PrinSele(QWidget* parent = nullptr);

  QRadioButton* rPrin1;
  QRadioButton* rPrin2;
  QRadioButton* rPrin3;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormActivate();
  // A click on the n-th layout button (0-based) makes its template the current one.
  void rPrinClick(int index);
  void btnOKClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QList<QRadioButton*> buttons() const { return {rPrin1, rPrin2, rPrin3}; }
  QString kind_;
};

inline TF_PrinSele* F_PrinSele = nullptr;
// F_PrinSele, created on first use.
TF_PrinSele& prinSeleForm();
