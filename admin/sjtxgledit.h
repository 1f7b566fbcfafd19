#pragma once
// The goods reminder dialogs of the reminder window: TF_Sjtxgl_Add appends a row to jxc_tx,
// TF_Sjtxgl_Modi changes the current row of Q_Sjtx3. One editor serves both.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
namespace qui {
class DataGrid;
}

class ReminderEditor : public qui::BaseForm {
  Q_OBJECT
 public:
  void btnOKClick();
  // Takes the picker's current goods.
  void pickGoods();

 protected:
  ReminderEditor(const QString& objectName, const QString& caption, QWidget* parent);
  // Starts the dialog empty: once, today, everybody.
  void resetFields();
  // Shows a stored reminder: its goods, text, kind, time and target.
  void showReminder(const QString& goodsSn, const QString& goodsName, const QString& note, int kind,
                    const QString& time, const QString& targetName);
  // Writes the checked input; the values are in `values` (g_sn, tx_dx, tx_fs, a_name, tx_note, tx_sj).
  virtual void store(const QVariantMap& values) = 0;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void kindChanged(int index);
  void filterGoods(const QString& text);
  QString reminderTime() const;

  QString goodsSn_;
  QLineEdit* tname_;
  QFrame* goodsPanel_;
  qui::DataGrid* goodsGrid_;
  QLineEdit* tnote_;
  QComboBox* comTxfs_;
  QComboBox* comAdmin_;
  QFrame* panelOnce_;
  QFrame* panelWeek_;
  QFrame* panelMonth_;
  QDateEdit* tdate_;
  QList<QCheckBox*> weekdays_;
  QComboBox* comYue_;
};

class TF_Sjtxgl_Add : public ReminderEditor {
  Q_OBJECT
 public:
  explicit TF_Sjtxgl_Add(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void store(const QVariantMap& values) override;
};

class TF_Sjtxgl_Modi : public ReminderEditor {
  Q_OBJECT
 public:
  explicit TF_Sjtxgl_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void store(const QVariantMap& values) override;

 private:
  QString id_;
};

QUI_FORM_INSTANCE(TF_Sjtxgl_Add, F_Sjtxgl_Add)
QUI_FORM_INSTANCE(TF_Sjtxgl_Modi, F_Sjtxgl_Modi)
