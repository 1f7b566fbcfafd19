#include "documents/formwidgets.h"

#include <QComboBox>
#include <QDialog>

#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/ui/caller.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

namespace docs {

void showNamedDialog(qui::Caller& caller, const QString& formName) {
  QDialog* dialog = commandForm(formName);
  if (!dialog) return;
  qui::CallerScope scope(caller);
  qui::runModal(*dialog);
}

void fillScopedWarehouses(QComboBox* combo, const QString& allCaption) {
  if (csCgyh == u"1" && curRoleSn != kAdministratorRole)
    fillComboKeyedWhere(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, allCaption);
  combo->setCurrentIndex(0);
}

}  // namespace docs
