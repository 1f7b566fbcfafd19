/*
 * Registers the sales query's filter dialog and its customer picker. Both choose the customer side
 * of their frame base classes; the filter also names the picker's class.
 */
#include "sales/xsthsearch.h"

#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Xsth_Search, F_Xsth_Search)
QUARROW_COMMAND_FORM(TF_Xsth_Search_KhSele, F_Xsth_Search_KhSele)

TF_Xsth_Search::TF_Xsth_Search(QWidget* parent)
    : docs::FilterDialog(docs::PartyKind::Customer, u"TF_Xsth_Search_KhSele"_s, parent) {
  setObjectName(u"F_Xsth_Search"_s);
}

TF_Xsth_Search_KhSele::TF_Xsth_Search_KhSele(QWidget* parent)
    : docs::PartyPickDialog(docs::PartyKind::Customer, parent) {
  setObjectName(u"F_Xsth_Search_KhSele"_s);
}
