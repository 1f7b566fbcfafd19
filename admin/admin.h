#pragma once
// The operator list 操作员设置 with copy and paste of operators.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"

class QAction;

// Opens the data module's Q_Admin: every operator with its role's name, in id order; a
// non-empty search text keeps the rows whose name or number contains it. The password column
// is never part of it.
void openOperatorQuery(const QString& search = {});

class TF_Admin : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Admin(QWidget* parent = nullptr);

  void btnRCopyClick();
  void btnRPasteClick();
  bool copyMade() const { return copied_.has_value(); }
  QAction* pasteAction() const { return paste_; }

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
  void onSearch(const QString& text) override;

 private:
  // What a copy remembers: never the password, so a pasted operator starts with none.
  struct Copy {
    QString name;  // "复制 " + the operator's name
    QString roleSn;
    double zreoje = 0;
  };
  std::optional<Copy> copied_;
  QAction* paste_;
};

QUI_FORM_INSTANCE(TF_Admin, F_Admin)
