/*
 * Builds the main window around one centred label; F_MainForm() creates it without a parent on the
 * first call and returns that same window afterwards.
 */
#include "admin/mainform.h"

#include <QLabel>

#include "core/para.h"

TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("F_MainForm"));
  setWindowTitle(brandShort + QStringLiteral("进销存管理系统 ") + editionLabel);
  resize(1024, 700);
  auto* body = new QLabel(QStringLiteral("进货管理"), this);
  body->setAlignment(Qt::AlignCenter);
  setCentralWidget(body);
}

TF_MainForm* F_MainForm() {
  static TF_MainForm* form = new TF_MainForm();
  return form;
}
