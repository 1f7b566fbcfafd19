/*
 * Builds the grid window shared by the customer and supplier lists and the dialog that narrows it.
 * The rows come from the single query of the PartnerKind, which reopen() fills according to
 * criteria_. The quick search and the dialog replace criteria_, while delete, disable and short
 * code change the stored row, and all of these end in reopen(). Row commands read the current row
 * straight from that query, which is opened on activation and closed with the form. The dialog
 * reaches its list through a function and hands it a PartnerCriteria.
 */
#include "basicdata/partners/customersupplierlist.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/formparts.h"
#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgljm.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

PartnerListForm::PartnerListForm(const PartnerKind& kind, QWidget* parent) : BasicDataList(parent), kind_(kind) {
  setWindowTitle(kind.noun + u"信息"_s);
  enableSearch(u"请输入"_s + kind.noun + u"的相关信息进行查询："_s);
  auto* hint = new QLabel(kind.isCustomer() ? u"(被“禁用”的客户，做销售操作时将不再显示)"_s
                                            : u"(被“禁用”的供货商，做采购操作时将不再显示)"_s,
                          this);
  hint->setStyleSheet(u"color: blue"_s);
  // Index 1 places the hint after the first item of the frame's layout; the cast relies on that
  // layout being a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, hint);

  qdb::QueryModel& model = kind.model();
  bindModel(&model);
  const QString k = kind.kind;
  // The mask is built whenever a value is formatted, not once in the constructor, so it follows
  // the moneyDecimals in force at that moment.
  model.setFormatter(k + u"_lwje"_s, [](const QVariant& v) {
    return formatByMask(qdb::Field(v).asNumber(), moneyDisplayFormat(moneyDecimals));
  });
  for (const QString& flag : {k + u"_default"_s, k + u"_forbid"_s}) model.setFormatter(flag, checkMarkText);

  qui::DataGrid* g = grid();
  // Column names are put together from the kind's prefix: with kh the name column is kh_name, with
  // ghs it is ghs_name. Only the type column needs a choice, because its two names share no
  // pattern.
  const QList<QPair<QString, QString>> captions{{k + u"_sn"_s, u"编号"_s},
                                                {k + u"_name"_s, kind.noun + u"名称"_s},
                                                {k + u"_lxr"_s, u"联系人"_s},
                                                {k + u"_tele"_s, u"联系电话"_s},
                                                {kind.isCustomer() ? u"ktname"_s : u"gt_name"_s, kind.noun + u"类型"_s},
                                                {u"z_name"_s, u"所属地区"_s},
                                                {k + u"_lwje"_s, kind.balanceCaption},
                                                {k + u"_address"_s, u"联系地址"_s},
                                                {k + u"_default"_s, u"默认"_s + kind.noun},
                                                {k + u"_forbid"_s, u"禁用"_s},
                                                {k + u"_jm"_s, u"简码"_s},
                                                {k + u"_note"_s, u"备注"_s},
                                                {u"kh_uname"_s, u"业务员"_s},
                                                {u"ck_name"_s, u"所属仓库"_s}};
  for (const auto& [column, caption] : captions) g->setCaption(column, caption);
  // Hidden columns stay in the query because commands depend on them: forbidClick and
  // shortCodeClick find their row by id.
  for (const QString& hidden : {u"id"_s, u"kh_usn"_s, u"kt_sn"_s, u"kt_name"_s, k + u"_pl"_s, u"ck_sn"_s})
    g->setColumnHidden(hidden, true);
  g->setColumnWidth(k + u"_name"_s, 160);
  g->setColumnWidth(k + u"_address"_s, 160);

  addToolButton("btnFind", u"查找"_s);
  addToolButton("btnPrint", u"打印"_s);
  addToolButton("btnExport", u"导出"_s);
  addToolButton("btnImport", u"导入"_s);
  connect(control<QPushButton>(u"btnFind"_s), &QPushButton::clicked, this, [this] { findClick(); });
  connect(control<QPushButton>(u"btnPrint"_s), &QPushButton::clicked, this, [this] { printClick(); });
  connect(control<QPushButton>(u"btnExport"_s), &QPushButton::clicked, this, [this] { exportClick(); });
  connect(control<QPushButton>(u"btnImport"_s), &QPushButton::clicked, this, [this] { importClick(); });

  QMenu* m = gridMenu();
  m->addAction(u"增加(&S)"_s, this, [this] { onAdd(); })->setObjectName(u"mnuAdd"_s);
  m->addAction(u"修改(&T)"_s, this, [this] { modifyClick(); })->setObjectName(u"mnuModi"_s);
  m->addAction(u"删除(&U)"_s, this, [this] { deleteClick(); })->setObjectName(u"mnuDele"_s);
  forbid_ = m->addAction(u"禁用(&V)"_s, this, [this] { forbidClick(); });
  forbid_->setObjectName(u"mnuForbid"_s);
  forbid_->setCheckable(true);
  m->addAction(u"修改简码(&W)"_s, this, [this] { shortCodeClick(); })->setObjectName(u"mnuJm"_s);
  m->addSeparator();
  m->addAction(u"查找(&X)"_s, this, [this] { findClick(); })->setObjectName(u"mnuFind"_s);
  m->addAction(u"全部(&Y)"_s, this, [this] { allClick(); })->setObjectName(u"mnuAll"_s);
  m->addAction(u"打印(&Z)"_s, this, [this] { printClick(); })->setObjectName(u"mnuPrint"_s);
  // One checkable action serves every row, so its mark is set from the current row just before the
  // menu opens. Without this it would show the state of the row used last, and the click would
  // toggle from the wrong side.
  connect(m, &QMenu::aboutToShow, this,
          [this] { forbid_->setChecked(hasRows() && kind_.query().field(kind_.column(u"forbid"_s)).asBool()); });
  resize(980, 600);
}

// The opening step is passed as a function so that reopenAtSameRow can run it between noting the
// current row and returning to it.
void PartnerListForm::reopen() {
  reopenAtSameRow(kind_.query(), [this] { openPartnerListQuery(kind_, criteria_); });
}

// The warehouse column is decided on each activation, so a changed binding setting shows at the
// next opening. criteria_ is left alone, so an earlier search still applies when the same form is
// activated again.
void PartnerListForm::formActivate() {
  grid()->setColumnHidden(u"ck_name"_s, !warehouseBindingShown());
  reopen();
}

void PartnerListForm::formClose() { kind_.query().close(); }

// Starting from an empty PartnerCriteria drops what the search dialog had set, so the quick text
// and the detailed criteria are not combined. Blank text leaves nothing to narrow by.
void PartnerListForm::onSearch(const QString& text) {
  criteria_ = PartnerCriteria{};
  criteria_.quick = text.trimmed();
  reopen();
}

// Criteria without any detail go through allClick, which also empties the quick search box.
// Otherwise they replace criteria_ whole, including an earlier quick text.
void PartnerListForm::applyCriteria(const PartnerCriteria& criteria) {
  if (!criteria.detailed()) {
    allClick();
    return;
  }
  criteria_ = criteria;
  reopen();
}

// The box must be emptied before searchClick, so that the search starts from no text.
void PartnerListForm::allClick() {
  control<QLineEdit>(u"tSearch"_s)->clear();
  searchClick();
}

// callerForm is a global that has to hold its value while the dialog runs; it is cleared once
// runModal returns so that it does not linger for later forms. It is set for customers only.
void PartnerListForm::onAdd() {
  if (kind_.isCustomer()) callerForm = u"khgl_add"_s;
  qui::runModal(*commandForm(kind_.isCustomer() ? u"TF_Khgl_Add"_s : u"TF_Ghsgl_Add"_s));
  callerForm.clear();
}

// The dialog is given no row: it edits the current row of the kind's query, so that query must
// stay open and on this row while the dialog runs.
void PartnerListForm::onModify() {
  if (kind_.isCustomer()) callerForm = u"khgl_modi"_s;
  qui::runModal(*commandForm(kind_.isCustomer() ? u"TF_Khgl_Modi"_s : u"TF_Ghsgl_Modi"_s));
  callerForm.clear();
}

// The refusal is checked before the question, so the operator is not asked to confirm a delete
// that cannot happen.
void PartnerListForm::onDelete() {
  const QString sn = kind_.query().field(kind_.column(u"sn"_s)).asText();
  const QString refusal = partnerDeleteRefusal(kind_, sn);
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (!qui::question(kind_.deleteQuestion)) return;
  deletePartner(kind_, sn);
  reopen();
}

// Qt toggles a checkable action before it reports the click, so isChecked() is already the wanted
// state. A disabled row opens the menu with the mark set; the click removes it and false is
// stored.
void PartnerListForm::forbidClick() {
  if (!hasRows()) return;
  setPartnerForbidden(kind_, kind_.query().field(u"id"_s).asInteger(), forbid_->isChecked());
  reopen();
}

// Both kinds use this one dialog. passDjh is emptied first so that a leftover value is not taken
// for a save, and again at the end. The id is read before the dialog runs, which ties the new code
// to the row chosen then.
void PartnerListForm::shortCodeClick() {
  if (!hasRows()) return;
  const qdb::Query& q = kind_.query();
  const qint64 id = q.field(u"id"_s).asInteger();
  TF_Ghsgl_Jm* dialog = F_Ghsgl_Jm();
  dialog->setParty(q.field(kind_.column(u"name"_s)).asText(), q.field(kind_.column(u"jm"_s)).asText());
  passDjh.clear();
  qui::runModal(*dialog);
  if (!passDjh.isEmpty()) {
    setPartnerShortCode(kind_, id, dialog->code());
    reopen();
  }
  passDjh.clear();
}

// No result is read here, since the dialog calls applyCriteria on the list itself when confirmed.
void PartnerListForm::findClick() {
  qui::runModal(*commandForm(kind_.isCustomer() ? u"TF_Khgl_Search"_s : u"TF_Ghsgl_Search"_s));
}

// mid(4) drops the first four characters of the table name: jxc_ghsxx becomes ghsxx.
void PartnerListForm::printClick() { printReport(kind_.reportFile, kind_.table.mid(4), kind_.query()); }

void PartnerListForm::exportClick() {
  if (hasRows()) qui::exportGridWithDialog(*grid(), windowTitle());
}

void PartnerListForm::importClick() {
  showCommandForm(kind_.isCustomer() ? u"TF_Khgl_Import"_s : u"TF_Ghsgl_Import"_s);
  reopen();
}

// The list comes as a function that is called only in saveValue, so building the dialog does not
// require the list form.
PartnerSearchDialog::PartnerSearchDialog(const PartnerKind& kind, std::function<PartnerListForm*()> list,
                                         QWidget* parent)
    : FieldDialog(u"查找条件"_s, parent), kind_(kind), list_(std::move(list)) {
  setWindowTitle(kind.noun + u"查找"_s);
  tname_ = addLine(kind.noun + u"名称："_s, u"tname"_s, 64);
  tlxr_ = addLine(u"联系人："_s, u"tlxr"_s, 16);
  ttele_ = addLine(u"联系电话："_s, u"ttele"_s, 32);
  taddress_ = addLine(u"联系地址："_s, u"taddress"_s, 64);
  comType_ = new QComboBox;
  comZone_ = new QComboBox;
  addField(kind.noun + u"类型："_s, comType_, u"comType"_s);
  addField(u"所属地区："_s, comZone_, u"comZone"_s);
  resize(380, 300);
}

// Each opening starts blank and reloads both combo boxes from their tables, so types and zones
// changed since the last search are offered.
void PartnerSearchDialog::formActivate() {
  for (QLineEdit* e : {tname_, tlxr_, ttele_, taddress_}) e->clear();
  fillComboValues(comType_, kind_.isCustomer() ? u"jxc_khtype"_s : u"jxc_ghstype"_s,
                  kind_.isCustomer() ? u"kt_name"_s : u"gt_name"_s, u"id"_s, u"1"_s, {});
  fillComboValues(comZone_, u"jxc_zone"_s, u"z_name"_s, u"id"_s, u"1"_s, {});
  comType_->setCurrentIndex(0);
  comZone_->setCurrentIndex(0);
  tname_->setFocus();
}

// Trimming makes a field of spaces count as empty, so a dialog left blank brings back the full
// list. Type and zone are passed as the names shown, not as ids.
bool PartnerSearchDialog::saveValue() {
  PartnerCriteria c;
  c.name = tname_->text().trimmed();
  c.contact = tlxr_->text().trimmed();
  c.tele = ttele_->text().trimmed();
  c.address = taddress_->text().trimmed();
  c.type = comType_->currentText().trimmed();
  c.zone = comZone_->currentText().trimmed();
  list_()->applyCriteria(c);
  return true;
}
