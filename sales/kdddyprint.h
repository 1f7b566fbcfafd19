#pragma once
// The waybill layouts: each courier company's own, report/kd + its key + ".fr3" beside the
// program, started from the blank waybill report/kdblank.fr3 (fields at their places on the
// company's pre-printed form, the form's boxes and captions shown in the preview only), and a
// waybill made ready to print on its company's layout.
#include <QString>

class QWidget;
namespace qreport {
class Report;
}

namespace kdddy {

// Empty for a key that is not plain letters and digits: such a key names no file.
QString companyLayoutPath(const QString& companySn);
QString blankLayoutPath();
// The company's layout, else the blank waybill while the company has none.
QString printLayoutPath(const QString& companySn);

// Loads the layout of the waybill's company into the report over the waybill's row (with the
// company's name, kg_name) in Q_GoodsPrin, which stays open until closeWaybillPrint. Throws
// qreport::ReportError when the layout cannot be read.
void prepareWaybillPrint(qreport::Report& report, qint64 waybillId);
void closeWaybillPrint();

// The designer on the company's layout, a missing one started from the blank waybill; its
// preview shows the company's latest waybill (else the latest of any company). A layout that
// cannot be read is a warning.
void designCompanyLayout(const QString& companySn, QWidget* parent);

}  // namespace kdddy
