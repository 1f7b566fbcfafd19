#include "purchasing/cgdmodi.h"

using namespace Qt::StringLiterals;

TF_Cgd_Modi::TF_Cgd_Modi(QWidget* parent) : purchasing::HeaderEditDialog(parent) { setObjectName(u"F_Cgd_Modi"_s); }

QString editPendingOrderHeader(const QString& docNo) {
  return purchasing::runHeaderEdit(*F_Cgd_Modi(), purchasing::orderHeaderKind(), docNo);
}
