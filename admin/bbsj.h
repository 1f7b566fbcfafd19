#pragma once
// Report template design: one button per print layout; a click opens the layout's template
// file under report/ in the designer.
#include <QList>
#include <QString>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

struct ReportLayoutFile {
  QString caption;  // the button's caption
  QString file;     // the template's file name under report/
};

class TF_Bbsj : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Bbsj(QWidget* parent = nullptr);

  // Every layout the form offers, in the order of its buttons.
  static const QList<ReportLayoutFile>& layouts();
  // report/ + file under the program folder.
  static QString templatePath(const QString& file);
  // Opens the template in the designer modally; a file that cannot be read is reported.
  void openTemplate(const QString& file);
};

QUI_FORM_INSTANCE(TF_Bbsj, F_Bbsj)
