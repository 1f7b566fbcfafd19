#include "sales/modidatexs.h"

#include "platform/ui/formregistry.h"
#include "sales/salerules.h"
#include "sales/xshhrules.h"
#include "sales/xsthrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_ModiDateXs, F_ModiDateXs)

namespace sales {

namespace {

// The goods leave the sale's warehouse and come back into the return's: whichever is chosen
// must hold a stock row of every goods of the lines.
docs::HeaderEditKind holdingGoods(docs::HeaderEditKind k) {
  k.warehouseCaption = u"出货仓库："_s;
  k.warehouseHoldsGoods = true;
  return k;
}

}  // namespace

const docs::HeaderEditKind& saleHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    docs::HeaderEditKind k = holdingGoods(docs::headerEditKindOf(saleKind(), u"spxs"_s));
    k.shortageCheck = true;
    return k;
  }();
  return kind;
}

const docs::HeaderEditKind& saleReturnHeaderKind() {
  static const docs::HeaderEditKind kind = holdingGoods(docs::headerEditKindOf(saleReturnKind(), u"xsth"_s));
  return kind;
}

// The exchange's header edit has no invoice, no freight and no warehouse check.
const docs::HeaderEditKind& exchangeHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    docs::HeaderEditKind k = docs::headerEditKindOf(exchangeKind(), u"xshh"_s);
    k.warehouseCaption = u"出货仓库："_s;
    return k;
  }();
  return kind;
}

const docs::HeaderEditKind* salesHeaderKindOf(const QString& docNo) {
  for (const docs::HeaderEditKind* k : {&saleHeaderKind(), &saleReturnHeaderKind(), &exchangeHeaderKind()})
    if (docNo.startsWith(k->prefix)) return k;
  return nullptr;
}

QString editPendingSalesHeader(const QString& docNo) {
  const docs::HeaderEditKind* kind = salesHeaderKindOf(docNo);
  if (!kind) return {};
  return docs::runHeaderEdit(*F_ModiDateXs(), *kind, docNo);
}

}  // namespace sales

TF_ModiDateXs::TF_ModiDateXs(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_ModiDateXs"_s); }
