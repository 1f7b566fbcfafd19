#pragma once
// Skins: the look of the whole program, a Qt style sheet under skinfiles/ beside the
// program, chosen per operator and stored in jxc_skin.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

inline const QString defaultSkinName = QStringLiteral("iMaginary");

// The skin names the chooser offers, in order.
const QStringList& skinNames();

// The style sheet a skin name is drawn with: skinfiles/ + name + ".qss" when the shop put
// such a file there, else the program's own sheet of that skin's family. Empty when there
// is none, or when the name would leave skinfiles/.
QString skinFilePath(const QString& name);

// The skin last applied in this run (empty before the first).
QString appliedSkinName();

// The skin chooser "更换皮肤"; it also applies skins for the main window and the login.
class TF_Skin : public QDialog {
  Q_OBJECT
 public:
  explicit TF_Skin(QWidget* parent = nullptr);

  QComboBox* comSkin;
  QPushButton* btnOK;

  // Loads the skin's style sheet and applies it to every form. A skin without a file
  // throws; the previous look stays.
  void ChangeSkin(const QString& name);
  // Applies the current operator's skin; an operator without one gets the default skin,
  // stored for the next login.
  void setAdminSkin();

  void FormActivate();
  void comSkinChange();
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// Created by the main window's first showing and kept for the run.
inline TF_Skin* F_Skin = nullptr;
// F_Skin, created on first use.
TF_Skin& skinForm();
