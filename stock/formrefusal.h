#pragma once
// A refusal met while a form opens (a right the operator lacks, nothing to work on): the
// message, then the form closes as soon as its showing has begun, and the form named next, if
// any, opens.
#include <QString>

class QDialog;

namespace stock {

void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm = {});

}  // namespace stock
