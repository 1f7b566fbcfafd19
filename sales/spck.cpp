#include "sales/spck.h"

#include <QComboBox>

#include "core/stockrows.h"
#include "coreui/combofill.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spck, F_Spck)

namespace {

sales::IssueRules& issueRules() {
  static sales::IssueRules rules;
  return rules;
}

}  // namespace

TF_Spck::TF_Spck(QWidget* parent) : docs::MovementForm(issueRules(), sales::issueForm(), parent) {
  setObjectName(u"F_Spck"_s);
}

// A scanned unit leaves the warehouse at once only when it is there, whatever csKc allows.
QString TF_Spck::scanRefusal(const QString& goodsSn) {
  if (stockQty(getComboSn(comCk, comCk->currentIndex()), goodsSn).toDouble() >= 1) return {};
  return u"出库数量不能大于库存数量，请使用\r\n\r\n“商品添加”按钮，调整出库数量！"_s;
}

// A shortage refused, or not consented, closes the form.
bool TF_Spck::mayTakeWholeSource(const QString& saleNo) {
  if (sales::wholeSaleMayIssue(saleNo, selectedSource(u"ck_sn"_s))) return true;
  close();
  return false;
}
