/*
 * Sets up the split and bundle form on top of the wizard form, which supplies the tabs and their
 * working. The constructor hands over the two rules, gives the list controls their object names
 * and hooks in the date change and the filter dialog. Throughout, index 0 is the split and index 1
 * the bundle, and the order of the rules in the constructor must agree with that. The filter
 * dialog is shared, and a search runs on the tab that asked for it.
 */
#include "stock/cfkb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "stock/cfkbdialogs.h"
#include "stock/cfkbrules.h"
#include "stock/modidate.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cfkb, F_Cfkb)

TF_Cfkb::TF_Cfkb(QWidget* parent) : docs::WizardForm({&stock::splitRules(), &stock::bundleRules()}, parent) {
  setObjectName(u"F_Cfkb"_s);
  nameListTabs();
  for (int i = 0; i < 2; ++i) {
    const docs::DocumentKind& kind = service(i).kind();
    // Holds a reference to the service's own kind object, not to the loop's local name, so it
    // stays usable after the loop as long as that object lives.
    pendingTabs[i]->hooks().editHeader = [&kind](const QString& no) { return stock::changePendingDate(kind, no); };
    // The index is captured by value because the search button is pressed long after the loop has
    // ended.
    queryTabs[i]->setAdvancedSearch([this, i] { advancedSearch(i); });
  }
}

void TF_Cfkb::nameListTabs() {
  // Takes object and name in pairs, so that each control stands beside its new name in the tables
  // below.
  const auto rename = [](const QList<std::pair<QObject*, QString>>& names) {
    for (const auto& [object, name] : names) object->setObjectName(name);
  };
  for (int i = 0; i < 2; ++i) {
    const bool split = i == 0;
    docs::PendingTab* p = pendingTabs[i];
    // The suffix for the regular names: btnAdd becomes btnAdd3 on the split's tab and btnAdd4 on
    // the bundle's. Controls that don't follow this pattern have both names written out.
    const QString n = split ? u"3"_s : u"4"_s;
    rename({{p->tchkKey, split ? u"tchkKey"_s : u"tchkKey2"_s},
            {p->btnSearch, split ? u"btnSearch"_s : u"btnSearch2"_s},
            {p->cxGrid21, split ? u"cxGrid51"_s : u"cxGrid61"_s},
            {p->cxGrid22, split ? u"cxGrid52"_s : u"cxGrid62"_s},
            {p->LabelDjh, split ? u"LabelDjh"_s : u"LabelDjh4"_s},
            {p->btnAdd, u"btnAdd"_s + n},
            {p->btnTab2Modi, u"btnModi"_s + n},
            {p->btnDele, u"btnDele"_s + n},
            {p->btn_Chakan2, u"btn_Chakan"_s + n},
            {p->btn_Dele2, u"btn_Dele"_s + n},
            {p->btn_Check, u"btn_Check"_s + n},
            {p->btn_Date, split ? u"btn_Date"_s : u"btn_DateKb"_s},
            {p->btn_Export2, u"btn_Export"_s + n},
            {p->btn_Prin, u"btn_Prin"_s + n},
            {p->btn_Exit2, u"btn_Exit"_s + n}});
    docs::QueryTab* q = queryTabs[i];
    // The query tabs use their own suffixes, giving btn_Cx5 and btn_Cx6, so that they don't clash
    // with the pending tabs.
    const QString m = split ? u"5"_s : u"6"_s;
    rename({{q->tdate1, split ? u"tdate21"_s : u"tdate11"_s},
            {q->tdate2, split ? u"tdate22"_s : u"tdate12"_s},
            {q->tchkKey, split ? u"tGoodsName5"_s : u"tGoodsName"_s},
            {q->btnSearch2, u"btnSearch"_s + m},
            {q->cxGrid2, split ? u"cxGrid31"_s : u"cxGrid33"_s},
            {q->cxGrid3, split ? u"cxGrid32"_s : u"cxGrid34"_s},
            {q->linesLabel, split ? u"cfdjbh"_s : u"kbdjbh"_s},
            {q->btn_ChaKan, split ? u"btn_Chakan5"_s : u"btn_ChaKan6"_s},
            {q->btn_Cx, u"btn_Cx"_s + m},
            {q->btn_UnChk, u"btn_UnChk"_s + m},
            {q->btn_Export, u"btn_Export"_s + m},
            {q->btn_Prin3, u"btn_Prin"_s + m},
            {q->btn_Exit, u"btn_Exit"_s + m}});
    // The menu button is reached by its object name, not through a member, so the search must use
    // the name it was created with. A tab without one is passed over.
    if (auto* menu = q->findChild<QToolButton*>(u"btnMenu"_s))
      menu->setObjectName(split ? u"btnMenu"_s : u"btnMenu1"_s);
  }
}

void TF_Cfkb::prepareShowing() {
  // The audited lists print costs and values (the pending ones follow their kinds).
  for (docs::QueryTab* q : queryTabs) q->btn_Prin3->setEnabled(canSeeCost);
}

void TF_Cfkb::advancedSearch(int kindIndex) {
  TF_Cfkb_Cx* filter = F_Cfkb_Cx();
  // Worded before the dialog runs, since the same instance serves both tabs.
  filter->ckname->setText(kindIndex == 0 ? u"拆分仓库："_s : u"捆绑仓库："_s);
  qui::runModal(*filter);
  // Read only after the dialog has closed; the keys go to the filter both query tabs share, but
  // just the asking tab is searched again below.
  setQueryFilters(getComboSn(filter->comCk, filter->comCk->currentIndex()),
                  getComboSn(filter->comUser, filter->comUser->currentIndex()));
  queryTabs[kindIndex]->runSearch();
}
