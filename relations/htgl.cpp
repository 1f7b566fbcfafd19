/*
 * Lists the contracts of one side for a period and opens the dialogs that work on them.
 * runSearch() fills the shared query Q_GCXshh, the grid shows it, and currentSn() reads the
 * selected contract's number from it. The dialogs get their task through the globals openMode,
 * openParam and passValue, which are set just before the modal run and cleared after it. Adding,
 * changing and deleting end with a new search; viewing does not.
 */
#include "relations/htgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "relations/contractrules.h"
#include "relations/contractside.h"

using namespace Qt::StringLiterals;

namespace {

queries::QueryView contractView() {
  queries::QueryView v;
  v.columns = {
      queries::textColumn(u"ht_sn"_s, u"合同编号"_s, true), queries::textColumn(u"ht_name"_s, u"合同名称"_s),
      queries::textColumn(u"dw_name"_s, u"合同单位"_s),     queries::textColumn(u"ht_rq"_s, u"签订日期"_s, true),
      queries::textColumn(u"u_name"_s, u"经办人"_s),        queries::textColumn(u"ht_fjname"_s, u"附件名称"_s),
      queries::textColumn(u"ht_path"_s, u"文档路径"_s),     queries::textColumn(u"gl_djh"_s, u"单据号"_s, true)};
  v.hidden = {u"id"_s, u"ht_type"_s};
  v.countColumn = u"ht_sn"_s;
  return v;
}

const relations::ContractSide& contractSideOfBox(const QComboBox* box) {
  // The index follows the order of addItems() in the constructor: 0 supplier, 1 customer. No
  // selection (-1) also gives the supplier side.
  return box->currentIndex() == 1 ? relations::customerContracts() : relations::supplierContracts();
}

}  // namespace

TF_Htgl::TF_Htgl(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"合同管理"_s);
  btnAdd = addCommand(u"btnAdd"_s, u"增加"_s);
  btnModi = addCommand(u"btnModi"_s, u"修改"_s);
  btnDele = addCommand(u"btnDele"_s, u"删除"_s);
  btnView = addCommand(u"btnView"_s, u"查看"_s);
  btnFtp = addCommand(u"btnFtp"_s, u"FTP参数"_s);
  // The list has no print of its own.
  btn_Prin->hide();
  period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tKey = addFilterField(u"供货商/客户/合同名称或简码："_s, u"tKey"_s, 160);
  tKey->setPlaceholderText(u"回车键开始查询"_s);
  comHtlx = addChoice(u"合同类型："_s, u"comHtlx"_s);
  comHtlx->addItems({relations::supplierContracts().listChoice, relations::customerContracts().listChoice});
  addSearchButton(u"btnSearch"_s);
  cxGrid = queries::viewGrid(u"cxGrid"_s, &F_DataModule->D_GCXshh, contractView());
  body()->addWidget(cxGrid, 1);
  setCurrentGrid(cxGrid);

  onSearch = [this] { runSearch(); };
  connect(tKey, &QLineEdit::returnPressed, this, &TF_Htgl::search);
  // Connected after addItems(), whose change from no selection to the first item would otherwise
  // start a search during construction.
  connect(comHtlx, &QComboBox::currentIndexChanged, this, &TF_Htgl::search);
  connect(btnAdd, &QPushButton::clicked, this, [this] { edit(u"add"_s); });
  connect(btnModi, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid)) edit(u"modi"_s);
  });
  connect(btnDele, &QPushButton::clicked, this, &TF_Htgl::deleteContract);
  connect(btnView, &QPushButton::clicked, this, &TF_Htgl::view);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &TF_Htgl::view);
  connect(btnFtp, &QPushButton::clicked, this, [] { showCommandForm(u"TF_Htgl_Ftp"_s); });
}

void TF_Htgl::formActivate() {
  if (!takeShowing()) return;
  {
    // The guard spans the resets because changing comHtlx calls search(); the search below comes
    // when the filters are all in place.
    LoadingGuard loading(*this);
    queries::setThisMonth(period.from, period.to);
    comHtlx->setCurrentIndex(0);
    tKey->clear();
    queries::applyView(*cxGrid, contractView());
    // csHt decides whether the document number is shown. This follows applyView(), whose view does
    // not list gl_djh as hidden.
    cxGrid->setColumnHidden(u"gl_djh"_s, !strToBool(csHt));
  }
  runSearch();
}

void TF_Htgl::formClose() { F_DataModule->Q_GCXshh.close(); }

void TF_Htgl::runSearch() {
  const relations::ContractSide& side = contractSideOfBox(comHtlx);
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  QVariantMap params{{u"type"_s, side.type}, {u"from"_s, bounds.from}, {u"to"_s, bounds.to}};
  const queries::PartyList& p = side.parties;
  QString where = u"a.ht_type = :type and a.ht_rq >= :from and a.ht_rq <= :to"_s;
  if (const QString key = queries::filterText(tKey); !key.isEmpty())
    where += u" and "_s + queries::containsAny(
                              {u"a.ht_name"_s, u"a.ht_jm"_s, u"b."_s + p.name, u"b."_s + p.shortCode, u"b."_s + p.key},
                              u"key"_s, key, params);
  // The joins are inner, so a contract is listed when its party and its handler both exist. The
  // party's name is renamed dw_name, so one grid column serves both sides. arg() fills the four
  // markers in one pass, so a percent sign inside where is not taken for a marker.
  openQuery(F_DataModule->Q_GCXshh,
            u"select a.id, a.ht_sn, a.ht_name, b.%1 dw_name, a.ht_rq, c.u_name, a.ht_fjname, a.ht_path, a.gl_djh, "
            "a.ht_type from jxc_htgl a join %2 b on b.%3 = a.ghs_sn join jxc_user c on c.u_sn = a.u_sn where %4 "
            "order by a.id desc"_s.arg(plainName(p.name), plainName(p.table), plainName(p.key), where),
            params);
}

// An empty result means that there is no row, which view() and deleteContract() take as nothing to
// do.
QString TF_Htgl::currentSn() const {
  return qui::gridHasRows(cxGrid) ? F_DataModule->Q_GCXshh.field(u"ht_sn"_s).asText() : QString();
}

void TF_Htgl::edit(const QString& mode) {
  QDialog* dialog = commandForm(u"TF_Htgl_Sele"_s);
  if (!dialog) return;
  // Set once the dialog is known to exist, so the early return leaves the globals untouched. They
  // are cleared after the run so that the next form doesn't take them for its own.
  openMode = mode;
  openParam = contractSideOfBox(comHtlx).openParam;
  if (mode == u"modi"_s) passValue = currentSn();
  qui::runModal(*dialog);
  openParam.clear();
  openMode.clear();
  passValue.clear();
  // Reloads even after a cancel, as the dialog's result is not looked at.
  runSearch();
}

void TF_Htgl::view() {
  const QString sn = currentSn();
  QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
  if (sn.isEmpty() || !viewer) return;
  // Here openParam carries a contract number, whereas edit() puts the side's code in it.
  openParam = sn;
  qui::runModal(*viewer);
  openParam.clear();
}

void TF_Htgl::deleteContract() {
  const QString sn = currentSn();
  if (sn.isEmpty()) return;
  if (!qui::question(u"您确定要删除该合同信息吗！"_s)) return;
  relations::deleteListedContract(sn);
  runSearch();
}

QUARROW_COMMAND_FORM(TF_Htgl, F_Htgl)
