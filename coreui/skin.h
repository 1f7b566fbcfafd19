#pragma once
// Skins: the look of the whole program, a Qt style sheet under skinfiles/ beside the
// program, chosen per operator and stored in jxc_skin.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

// The looks the program ships, each offered once under a name that says what it is; the
// first is the default.
struct SkinLook {
  QString name;   // offered and stored ("浅色")
  QString sheet;  // its style sheet under skinfiles/, without ".qss"
};
const QList<SkinLook>& skinLooks();
inline const QString defaultSkinName = QStringLiteral("浅色");

// The skin names the chooser offers, in order.
const QStringList& skinNames();

// The offered look a stored skin name stands for: an offered name itself, a name stored by
// earlier versions (one of some fifty names of four families) its family's look, any other
// name the look its words suggest ("…Dark…" the dark one), else the default.
QString nearestSkinName(const QString& name);

// The style sheet a skin name is drawn with: skinfiles/ + name + ".qss" when the shop put
// such a file there, else the sheet of its nearest look. Empty when that file is missing,
// or when the name would leave skinfiles/.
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

// The shop's skin (the first row of jxc_skin) on the windows before an operator logs in; the
// present look stays while the workstation has no database, or when the skin's file is gone.
void applyShopSkin();

// Created by the main window's first showing and kept for the run.
inline TF_Skin* F_Skin = nullptr;
// F_Skin, created on first use.
TF_Skin& skinForm();
