#include "coreui/skin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/os/programdir.h"

namespace {

QString& appliedSkin() {
  static QString name;
  return name;
}

// Every look, a shop's own sheet too, opens a drop-down as a list under its box, as tall as its
// items up to the box's most visible ones: the menu-like drop-down of a styled box in a framed
// panel came out shorter than its items whenever the box held the focus, and scrolled.
const QString kSharedRules = QStringLiteral("\nQComboBox { combobox-popup: 0; }\n");

// Names stored by earlier versions, by the look that is closest to each.
const QHash<QString, QString>& storedNameLooks() {
  static const QHash<QString, QString> looks = [] {
    QHash<QString, QString> h;
    const auto add = [&h](const QString& sheet, const QStringList& names) {
      for (const QString& n : names) h.insert(n.toLower(), sheet);
    };
    add(QStringLiteral("daylight"),
        {"DevExpressStyle", "Foggy", "iMaginary", "Metropolis", "Office2007Green", "Office2007Silver",
         "Office2010Silver", "Office2013LightGray", "Office2013White", "Seven", "SevenClassic", "Silver", "SpringTime",
         "Summer2008", "VisualStudio2013Light", "Whiteprint"});
    add(QStringLiteral("harbour"),
        {"Blue", "Blueprint", "GlassOceans", "LiquidSky", "LondonLiquidSky", "McSkin", "Office2007Blue",
         "Office2010Blue", "Office2016Colorful", "VisualStudio2013Blue", "VS2010", "Xmas2008Blue"});
    add(QStringLiteral("nightfall"),
        {"Black", "DarkRoom", "DarkSide", "DevExpressDarkStyle", "HighContrast", "MetropolisDark", "Office2007Black",
         "Office2010Black", "Office2013DarkGray", "Office2016Dark", "Sharp", "SharpPlus", "TheAsphaltWorld",
         "VisualStudio2013Dark"});
    add(QStringLiteral("sandstone"),
        {"Caramel", "Coffee", "Lilian", "MoneyTwins", "Office2007Pink", "Pumpkin", "Stardust", "Valentine"});
    return h;
  }();
  return looks;
}

// The look the words of an unknown name point to, or empty.
QString sheetSuggestedBy(const QString& name) {
  const QString n = name.toLower();
  const auto has = [&n](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&n](const char* w) { return n.contains(QString::fromUtf8(w)); });
  };
  if (has({"dark", "black", "night", "深", "黑", "暗", "夜"})) return QStringLiteral("nightfall");
  if (has({"blue", "sea", "sky", "ocean", "蓝", "海"})) return QStringLiteral("harbour");
  if (has({"warm", "brown", "coffee", "pink", "red", "sand", "暖", "棕", "红", "沙"}))
    return QStringLiteral("sandstone");
  return {};
}

const SkinLook* lookNamed(const QString& name) {
  for (const SkinLook& look : skinLooks())
    if (look.name == name) return &look;
  return nullptr;
}

const SkinLook* lookOfSheet(const QString& sheet) {
  for (const SkinLook& look : skinLooks())
    if (look.sheet == sheet) return &look;
  return nullptr;
}

// A skin name is a plain file stem: nothing that names another folder.
bool isPlainSkinName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return !name.contains('/') && !name.contains('\\') && !name.contains(':') && !name.contains(QChar(0));
}

QString operatorSkin() {
  return queryValue(QStringLiteral("select skin_name from jxc_skin where a_name=:a order by id limit 1"),
                    {{"a", curOperatorName}});
}

bool operatorHasSkinRow() {
  return queryValue(QStringLiteral("select count(*) from jxc_skin where a_name=:a"), {{"a", curOperatorName}}) != "0";
}

// The operator's stored skin; an operator without a row gets the default, stored.
QString operatorSkinOrDefault() {
  const QString stored = operatorSkin();
  if (!stored.isEmpty()) return stored;
  if (!operatorHasSkinRow())
    execSql(QStringLiteral("insert into jxc_skin (skin_name, a_name) values (:s, :a)"),
            {{"s", defaultSkinName}, {"a", curOperatorName}});
  return defaultSkinName;
}

}  // namespace

const QList<SkinLook>& skinLooks() {
  static const QList<SkinLook> looks = {
      {QStringLiteral("浅色"), QStringLiteral("daylight")},
      {QStringLiteral("蓝色"), QStringLiteral("harbour")},
      {QStringLiteral("深色"), QStringLiteral("nightfall")},
      {QStringLiteral("暖色"), QStringLiteral("sandstone")},
  };
  return looks;
}

const QStringList& skinNames() {
  static const QStringList names = [] {
    QStringList n;
    for (const SkinLook& look : skinLooks()) n << look.name;
    return n;
  }();
  return names;
}

QString nearestSkinName(const QString& name) {
  const QString skin = name.trimmed();
  if (lookNamed(skin)) return skin;
  QString sheet = storedNameLooks().value(skin.toLower());
  if (sheet.isEmpty()) sheet = sheetSuggestedBy(skin);
  const SkinLook* look = lookOfSheet(sheet);
  return look ? look->name : defaultSkinName;
}

namespace {

QString sheetPath(const QString& stem) {
  return qos::shippedSubDir(QStringLiteral("skinfiles")) + stem + QStringLiteral(".qss");
}

// A name that is no offered look but has a sheet the shop put under skinfiles/.
bool hasOwnSheet(const QString& skin) {
  return isPlainSkinName(skin) && !lookNamed(skin) && QFile::exists(sheetPath(skin));
}

}  // namespace

QString skinFilePath(const QString& name) {
  const QString skin = name.trimmed();
  if (!isPlainSkinName(skin)) return {};
  if (hasOwnSheet(skin)) return sheetPath(skin);
  const QString shipped = sheetPath(lookNamed(nearestSkinName(skin))->sheet);
  return QFile::exists(shipped) ? shipped : QString();
}

QString appliedSkinName() { return appliedSkin(); }

TF_Skin::TF_Skin(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Skin"));
  setWindowTitle(QStringLiteral("更换皮肤"));
  auto* label = new QLabel(QStringLiteral("请选择皮肤："), this);
  comSkin = new QComboBox(this);
  comSkin->setObjectName(QStringLiteral("comSkin"));
  comSkin->setEditable(false);
  comSkin->setMaxVisibleItems(20);
  comSkin->addItems(skinNames());
  comSkin->setCurrentIndex(-1);
  btnOK = new QPushButton(QStringLiteral("确定更换"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(comSkin, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(btnOK, 0, Qt::AlignRight);

  connect(comSkin, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) comSkinChange();
  });
  connect(btnOK, &QPushButton::clicked, this, &TF_Skin::btnOKClick);
}

void TF_Skin::ChangeSkin(const QString& name) {
  const QString path = skinFilePath(name);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Skin file of \"%1\" not found in skinfiles").arg(name).toStdString());
  const QString sheet = QString::fromUtf8(file.readAll());
  // A sheet names the pictures beside it as "skin:<file>" (the spin boxes' arrows).
  QDir::setSearchPaths(QStringLiteral("skin"), {QFileInfo(path).absolutePath()});
  // Style sheets draw most consistently over the Fusion style, never the platform's own.
  if (qApp->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  qApp->setStyleSheet(sheet + kSharedRules);
  appliedSkin() = name.trimmed();
}

void TF_Skin::setAdminSkin() { ChangeSkin(operatorSkinOrDefault()); }

void TF_Skin::FormActivate() {
  const QString skin = operatorSkinOrDefault();
  // A stored name drawn by a sheet of the shop's own selects nothing; any other shows its look.
  const int index = hasOwnSheet(skin.trimmed()) ? -1 : comSkin->findText(nearestSkinName(skin));
  {
    const QSignalBlocker block(comSkin);
    comSkin->setCurrentIndex(index);
  }
  if (index >= 0) comSkinChange();
}

void TF_Skin::comSkinChange() { ChangeSkin(comSkin->currentText()); }

void TF_Skin::btnOKClick() {
  const QString skin = comSkin->currentText();
  if (!skin.isEmpty()) {
    if (operatorHasSkinRow())
      execSql(QStringLiteral("update jxc_skin set skin_name=:s where a_name=:a"),
              {{"s", skin}, {"a", curOperatorName}});
    else
      execSql(QStringLiteral("insert into jxc_skin (skin_name, a_name) values (:s, :a)"),
              {{"s", skin}, {"a", curOperatorName}});
  }
  accept();
}

void TF_Skin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

TF_Skin& skinForm() {
  if (!F_Skin) {
    F_Skin = new TF_Skin;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
      delete F_Skin;
      F_Skin = nullptr;
    });
  }
  return *F_Skin;
}

void applyShopSkin() {
  if (!F_DataModule || !F_DataModule->ADOConn.isOpen()) return;
  const QString skin = queryValue(QStringLiteral("select skin_name from jxc_skin order by id limit 1"));
  if (skin.isEmpty()) return;
  try {
    skinForm().ChangeSkin(skin);
  } catch (const std::exception&) {
    // A skin whose file is gone: the present look stays.
  }
}
