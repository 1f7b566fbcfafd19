#pragma once
// The maintenance window: large buttons that open the administrative forms, some after a
// right of qtcz, some for the administrator role only, some freely.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QMenu;

class TF_Xtwh : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Xtwh(QWidget* parent = nullptr);

  // "您没有权限进行" + name, titled "系统提示" with the information icon.
  static void dispMsg(const QString& name);
  // "只有系统管理员才能使用此功能！"
  static void dispMsg2();

  QMenu* PopupMenu_Fd;
};

QUI_FORM_INSTANCE(TF_Xtwh, F_Xtwh)
