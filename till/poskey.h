#pragma once
// The key dialog TF_PosKey "快捷键设置": one read-only box per till function showing its
// key; after "单击该按钮开始设置快捷键" releasing a key in a box gives the function that key,
// written to jxc_gnb at once. A key another function holds, F5 (pay) and F1 (help) are
// refused by name; a key without a name (letters, digits, Enter …) is ignored. "确定" closes
// accepted (the till then shows the new keys in its legend), "退出" rejected; the keys stored
// stay either way.
#include <QList>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QPushButton;

class TF_PosKey : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_PosKey(QWidget* parent = nullptr);

  QList<QLineEdit*> keyBoxes;  // in the order of till::posFunctions()
  QPushButton* btnStart;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void FormActivate();
  void btnStartClick();
  // A key released in the box of the function.
  void keyReleasedIn(int functionIndex, int keyCode);

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int boxIndexOf(const QObject* object) const;
};

QUI_FORM_INSTANCE(TF_PosKey, F_PosKey)
