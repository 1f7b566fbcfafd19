#pragma once
// A refusal met while a form opens (a right the operator lacks, nothing to work on): the
// message, then the form closes once its showing has begun — a dialog closed while it is
// still being shown would leave its modal loop running without a window — and the form
// named next, if any, opens. The closing is the form's timer "refusalClose" (a test runs it).
#include <QString>

class QDialog;

namespace stock {

void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm = {});

}  // namespace stock
