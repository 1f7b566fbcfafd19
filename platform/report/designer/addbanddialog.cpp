/*
 * Lets the operator choose a band kind and a dataset name in two combo boxes and confirm or
 * cancel. The number of each kind is stored as item data beside its caption, so kind() and
 * setKind() do not depend on the wording or the order of the list. The dataset box is enabled for
 * master data alone and follows the kind through a signal.
 */
#include "platform/report/designer/addbanddialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "platform/report/designer/designdocument.h"

namespace qreport {

AddBandDialog::AddBandDialog(const QStringList& datasets, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("添加带区"));
  kind_ = new QComboBox;
  kind_->setObjectName(QStringLiteral("cbBandKind"));
  for (BandKind k : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::Header, BandKind::MasterData,
                     BandKind::Footer, BandKind::ReportSummary, BandKind::PageFooter})
    kind_->addItem(bandKindCaption(k), static_cast<int>(k));
  dataset_ = new QComboBox;
  dataset_->setObjectName(QStringLiteral("cbDataset"));
  dataset_->setEditable(true);
  dataset_->addItems(datasets);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(kind_, &QComboBox::currentIndexChanged, this,
          [this] { dataset_->setEnabled(kind() == BandKind::MasterData); });
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("带区类型："), kind_);
  form->addRow(QStringLiteral("数据集："), dataset_);
  form->addRow(buttons);
  // Adding the items made the first one, the report title, current before the signal was
  // connected. This change to master data therefore runs the slot and leaves the dataset box
  // enabled.
  setKind(BandKind::MasterData);
}

BandKind AddBandDialog::kind() const { return static_cast<BandKind>(kind_->currentData().toInt()); }

void AddBandDialog::setKind(BandKind kind) { kind_->setCurrentIndex(kind_->findData(static_cast<int>(kind))); }

// A disabled box keeps its text, so a name can come back for the other kinds as well.
QString AddBandDialog::dataset() const { return dataset_->currentText().trimmed(); }

void AddBandDialog::setDataset(const QString& dataset) { dataset_->setCurrentText(dataset); }

}  // namespace qreport
