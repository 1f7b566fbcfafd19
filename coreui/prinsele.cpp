/*
 * Lets the operator choose which layout a sales or purchase document prints with. prinDjType names
 * the document kind, printLayouts lists its layouts and templateOf gives the global that holds the
 * chosen file. Each showing runs FormActivate, which fits the three radio buttons to that list. A
 * click writes the file into the global at once; the OK button only closes the dialog as accepted.
 */
#include "coreui/prinsele.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/os/programdir.h"

namespace {

const QString kSale = QStringLiteral("spxs");
const QString kPurchase = QStringLiteral("cgjh");

bool templatePresent(const QString& file) { return QFile::exists(qos::reportFile(file)); }

// Permission and presence of the file are kept apart here; FormActivate enables a button only when
// both hold.
PrintLayout layout(const QString& file, const QString& caption, bool allowed) {
  return PrintLayout{file, caption, allowed, templatePresent(file)};
}

// The template global a document kind prints with; nullptr for a kind not served here.
QString* templateOf(const QString& kind) {
  if (kind == kSale) return &rptSale;
  if (kind == kPurchase) return &rptPurchase;
  return nullptr;
}

}  // namespace

// The position in the list is also the radio button's index, in FormActivate and in rPrinClick
// alike, so a kind can have at most as many layouts as there are buttons. An unknown kind gives an
// empty list.
QList<PrintLayout> printLayouts(const QString& kind) {
  if (kind == kSale)
    return {layout(QStringLiteral("spxs.fr3"), QStringLiteral("销售单"), canSeePrice),
            layout(QStringLiteral("spxs4.fr3"), QStringLiteral("销售单(不含售价)"), true),
            layout(QStringLiteral("spxs2.fr3"), QStringLiteral("销售单(含零售价)"), canSeePrice)};
  if (kind == kPurchase)
    return {layout(QStringLiteral("cgjh.fr3"), QStringLiteral("采购进货单"), canSeeCost),
            layout(QStringLiteral("cgjh2.fr3"), QStringLiteral("采购进货单(无进价)"), true)};
  return {};
}

TF_PrinSele::TF_PrinSele(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_PrinSele"));
  setWindowTitle(QStringLiteral("选择打印单据样式"));
  auto* label = new QLabel(QStringLiteral("请选择需要的单据样式："), this);
  rPrin1 = new QRadioButton(this);
  rPrin2 = new QRadioButton(this);
  rPrin3 = new QRadioButton(this);
  btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
  btnCancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
  rPrin1->setObjectName(QStringLiteral("rPrin1"));
  rPrin2->setObjectName(QStringLiteral("rPrin2"));
  rPrin3->setObjectName(QStringLiteral("rPrin3"));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->addWidget(label);
  const QList<QRadioButton*> radios = buttons();
  for (int i = 0; i < radios.size(); ++i) {
    layoutBox->addWidget(radios[i]);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    connect(radios[i], &QRadioButton::clicked, this, [this, i] { rPrinClick(i); });
  }
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(btnOK);
  row->addWidget(btnCancel);
  layoutBox->addLayout(row);

  connect(btnOK, &QPushButton::clicked, this, &TF_PrinSele::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TF_PrinSele::btnCancelClick);
}

void TF_PrinSele::FormActivate() {
  // Kept for the clicks that follow, so they go by the kind whose layouts are on show even if the
  // global changes meanwhile.
  kind_ = prinDjType;
  const QList<PrintLayout> layouts = printLayouts(kind_);
  QString* current = templateOf(kind_);
  // first() needs a list that is not empty. That holds because the kinds templateOf serves are the
  // same two that printLayouts has layouts for; a new kind must be added to both.
  if (current && current->isEmpty()) *current = layouts.first().file;

  const QList<QRadioButton*> radios = buttons();
  for (int i = 0; i < radios.size(); ++i) {
    QRadioButton* b = radios[i];
    // Unchecking one of an exclusive group needs the group's exclusivity off for a moment.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
    // A purchase has two layouts, so the third button (i = 2) is hidden; for an unknown kind all
    // of them are.
    if (i >= layouts.size()) {
      b->setVisible(false);
      continue;
    }
    const PrintLayout& l = layouts[i];
    b->setVisible(true);
    b->setText(l.caption);
    b->setEnabled(l.allowed && l.present);
    if (current && *current == l.file) b->setChecked(true);
  }
}

void TF_PrinSele::rPrinClick(int index) {
  const QList<PrintLayout> layouts = printLayouts(kind_);
  QString* current = templateOf(kind_);
  // Without a template global there is nowhere to store the choice, and an index beyond the list
  // has no layout.
  if (!current || index < 0 || index >= layouts.size()) return;
  *current = layouts[index].file;
}

void TF_PrinSele::btnOKClick() { accept(); }

void TF_PrinSele::btnCancelClick() { reject(); }

void TF_PrinSele::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TF_PrinSele::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    btnOKClick();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc rejects
}

// Builds the form at the first call and hands out the same one afterwards. It is deleted on
// aboutToQuit, while the application object still exists, as widgets must not outlive it; the
// pointer is then cleared so that it does not dangle.
TF_PrinSele& prinSeleForm() {
  if (!F_PrinSele) {
    F_PrinSele = new TF_PrinSele;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
      delete F_PrinSele;
      F_PrinSele = nullptr;
    });
  }
  return *F_PrinSele;
}
