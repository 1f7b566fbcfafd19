#pragma once
// The preview of one audited purchase receipt ("CJ") or return ("CT") through its own
// template, as the purchase query and the supplier accounts show it ("查看单据"): the
// frame's preview of a saved document (documents/documentpreview) on the two kinds.
#include <QString>

class QWidget;

// Nothing for a number of another kind. With csCs011 on, a receipt's layout is chosen first.
void previewPurchaseDocument(const QString& docNo, QWidget* parent);
