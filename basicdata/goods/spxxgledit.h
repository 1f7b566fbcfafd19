#pragma once
// The new-goods form 增加商品 (TF_Spxxgl_Add) and the modify-goods form 修改商品
// (TF_Spxxgl_Modi). One base holds their fields, the class panel, the word boxes refilled by
// the unit, colour and specification lists, the commission modes and the picture row.
#include "basicdata/goods/goodsrecord.h"
#include "platform/ui/baseform.h"
#include "platform/ui/caller.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class IngredientBox;

class TF_GoodsEdit : public qui::BaseForm, public qui::Caller {
  Q_OBJECT
 public:
  explicit TF_GoodsEdit(QWidget* parent = nullptr);
  void receiveChoice(const QString& field, const QString& value) override;
  void btnSaveClick();
  // The class panel's "确认" on its current node.
  void chooseClass();
  QTreeWidget* classTree() const { return tree_; }
  // The picture row's "浏览(&Y)" with a chosen file.
  void browsePicture();
  void clearPicture();
  // "操作": a photo written straight under the goods number.
  void captureUnderNumber();
  // "拍照(&X)": in the new-goods form a photo kept as jxc.jpg until the save.
  void takePhoto();

 protected:
  // The record as the fields hold it.
  GoodsRecord fieldsRecord() const;
  void fillWordBoxes();
  void fillClassTree();
  void clearFields();
  void applyVisibility();
  void showClass(const QString& code, int classId, const QString& name);
  void proposeBarcode();
  // The number field, where the next goods is typed.
  void focusFirstField();
  void showPicture(const QString& path);
  // The common save checks 1 to 6; false with the message shown.
  bool checkFields();
  // Writes the chosen picture as the goods' file; false with the message shown.
  bool savePicture(const QString& number);
  virtual bool save() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The arrow keys in the closed unit box; true when taken.
  bool unitKey(QKeyEvent* event);
  virtual bool proposesNumber() const { return true; }
  // The name a photo waits under before the save ("jxc"); empty where it goes to the number.
  virtual QString pendingPhotoBase() const { return QStringLiteral("jxc"); }
  // Shows the capture dialog for the base name; the picture's path, or empty.
  QString runCapture(const QString& baseName);
  void openWordList(const QString& field);
  void commissionModeChanged(int index);

  QString classCode_;
  int classId_ = 0;
  QLineEdit *className_, *sn_, *name_, *barcode_, *maker_, *note_, *picture_;
  QComboBox *unit_, *spec_, *colour_, *commissionMode_, *warehouse_;
  QSpinBox* minStock_;
  QDoubleSpinBox *purchasePrice_, *salePrice_, *retailPrice_, *levelPrices_[5], *commission_, *openingQty_;
  QLabel *commissionCaption_, *commissionUnit_, *preview_;
  QCheckBox *gift_, *alert_, *ingredients_;
  QWidget *classPanel_, *levelBox_, *retailBox_, *openingBox_;
  QTreeWidget* tree_;
  QVBoxLayout* fieldsColumn_;
  bool pendingPhoto_ = false;
};

class TF_Spxxgl_Add : public TF_GoodsEdit {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Add(QWidget* parent = nullptr);
  // The class (its tree key) the next showing starts in, chosen as "确认" chooses it; 0 or the
  // root: none, the operator chooses.
  void setProposedClass(int classKey) { proposedClass_ = classKey; }

 signals:
  // A goods was saved and the form stays open for the next one.
  void goodsSaved();

 protected:
  void formActivate() override;
  void formClose() override;
  bool save() override;

 private:
  void copyFrom(const QString& id);
  int proposedClass_ = 0;
};

class TF_Spxxgl_Modi : public TF_GoodsEdit {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool save() override;
  bool proposesNumber() const override { return false; }
  QString pendingPhotoBase() const override { return {}; }

 public:
  IngredientBox* ingredientBox() const { return ingredientBox_; }

 private:
  qint64 id_ = 0;
  QString oldSn_;
  IngredientBox* ingredientBox_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Add, F_Spxxgl_Add)
QUI_FORM_INSTANCE(TF_Spxxgl_Modi, F_Spxxgl_Modi)
