#include "purchasing/cgdmodi.h"

using namespace Qt::StringLiterals;

namespace purchasing {

const docs::HeaderEditKind& orderHeaderKind() {
  static const docs::HeaderEditKind kind{.flag = u"cgd"_s,
                                         .prefix = u"CD"_s,
                                         .header = u"jxc_cgd"_s,
                                         .lines = u"jxc_cgsp"_s,
                                         .number = u"gl_djh"_s,
                                         .date = u"j_jhrq"_s,
                                         .status = u"j_status"_s};
  return kind;
}

}  // namespace purchasing

TF_Cgd_Modi::TF_Cgd_Modi(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_Cgd_Modi"_s); }

QString editPendingOrderHeader(const QString& docNo) {
  return docs::runHeaderEdit(*F_Cgd_Modi(), purchasing::orderHeaderKind(), docNo);
}
