#pragma once
// The prints of the repair orders form: one order through report/wxd.fr3 (its parts as the
// lines, its fields and the fees in Chinese capitals as variables), and the lists of the
// handed-over orders ("故障维修记录", report/wxjl.fr3) and of their parts ("故障维修配件明细表",
// report/wxpjmx.fr3) with the period as date1 and date2.
#include <QString>

class QWidget;
namespace qdb {
class Query;
}

namespace relations {

void previewRepairOrder(const QString& number, QWidget* parent);
void previewRepairList(qdb::Query& rows, bool partsDetail, const QString& from, const QString& to, QWidget* parent);

}  // namespace relations
