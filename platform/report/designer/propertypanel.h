#pragma once
#include <QPair>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qreport {

class DesignDocument;
struct ReportObject;

// The side panel: the properties of the selected object (name, place and size in mm, whether
// it prints or only shows on the screen, text with
// a list of the fields and variables to insert, font,
// alignment, frame, word wrap, barcode type, picture file), of the selected band (height,
// dataset), or of the page when nothing is selected (paper, orientation, margins). Every
// change is handed to the document at once. Controls carry object names (edText, cbBarType
// ...) so tests find them.
class PropertyPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PropertyPanel(DesignDocument& document, QWidget* parent = nullptr);

  // The barcode types offered: caption and the value written to the template.
  static const QVector<QPair<QString, QString>>& barcodeTypes();

 private:
  void refresh();
  void apply();
  void applyBand();
  void applyPage();
  void choosePicture();
  void insertField(int index);

  DesignDocument& doc_;
  bool refreshing_ = false;
  bool applying_ = false;

  QLabel* title_;
  QGroupBox* objectBox_;
  QLineEdit* name_;
  QDoubleSpinBox *left_, *top_, *width_, *height_;
  QCheckBox* printable_;
  QGroupBox* textBox_;
  QPlainTextEdit* text_;
  QComboBox* field_;
  QGroupBox* fontBox_;
  QComboBox* fontName_;
  QDoubleSpinBox* fontSize_;
  QCheckBox *bold_, *italic_, *underline_;
  QComboBox *hAlign_, *vAlign_;
  QCheckBox *wordWrap_, *stretch_;
  QGroupBox* frameBox_;
  QCheckBox *frameLeft_, *frameRight_, *frameTop_, *frameBottom_;
  QDoubleSpinBox* frameWidth_;
  QGroupBox* barcodeBox_;
  QComboBox* barType_;
  QCheckBox* showText_;
  QGroupBox* pictureBox_;
  QLineEdit* pictureFile_;
  QGroupBox* bandBox_;
  QDoubleSpinBox* bandHeight_;
  QComboBox* dataset_;
  QGroupBox* pageBox_;
  QDoubleSpinBox *paperWidth_, *paperHeight_, *marginLeft_, *marginTop_, *marginRight_, *marginBottom_;
  QCheckBox* landscape_;
};

}  // namespace qreport
