#pragma once
#include <QDialog>

#include "platform/report/reporttemplate.h"

class QComboBox;

namespace qreport {

// Asks for the kind of a new band and, for a master data band, the dataset it repeats over
// (one of the template's datasets, or a name typed in).
class AddBandDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AddBandDialog(const QStringList& datasets, QWidget* parent = nullptr);

  BandKind kind() const;
  void setKind(BandKind kind);
  QString dataset() const;
  void setDataset(const QString& dataset);

 private:
  QComboBox* kind_;
  QComboBox* dataset_;
};

}  // namespace qreport
