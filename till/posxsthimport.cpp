/*
 * Searches the till's sale documents and hands the number of the chosen one to the return screen.
 * Both grids show queries held by F_DataModule: Q_Poslsz for the documents, Q_Poslsz2 for the
 * lines. A search refills the first, and a change of current row makes setList() refill the second
 * by document number. The current record of Q_Poslsz is the state these steps share, so setList()
 * and btn_OK3Click() read the number from it. Closing the picker closes both queries.
 */
#include "till/posxsthimport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/reservedfilter.h"
#include "till/posxsth.h"
#include "till/tillreturn.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_ThImport, F_Posxs_ThImport)

namespace {

// Pairs a query field with its caption. The constructor names the money fields again to give them
// their format and sum, so a field renamed here has to be renamed there too.
const QList<QPair<QString, QString>> kDocumentColumns{
    {u"gl_djh"_s, u"销售单号"_s},   {u"pos_xsrq"_s, u"销售日期"_s}, {u"hy_bh"_s, u"会员卡号"_s},
    {u"hy_name"_s, u"会员姓名"_s},  {u"pos_yfje"_s, u"总金额"_s},   {u"pos_xj"_s, u"现金"_s},
    {u"pos_czk"_s, u"储值卡"_s},    {u"pos_yhk"_s, u"银行卡"_s},    {u"pos_djq"_s, u"兑金券"_s},
    {u"pos_mlje"_s, u"抹零金额"_s}, {u"pos_yhje"_s, u"优惠金额"_s}, {u"pos_wxje"_s, u"微信"_s},
    {u"pos_zfbje"_s, u"支付宝"_s},  {u"pos_zlje"_s, u"找零金额"_s}, {u"u_name"_s, u"导购员"_s},
    {u"ck_name"_s, u"仓库"_s},      {u"a_name"_s, u"收银员"_s},     {u"pos_note"_s, u"备注"_s}};

QString pickerDate(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

TF_Posxs_ThImport::TF_Posxs_ThImport(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_ThImport"_s);
  setWindowTitle(u"POS销售信息"_s);
  auto* page = new QVBoxLayout(this);

  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"销售日期："_s, this));
  const qui::PeriodPicker period = qui::addPeriodPicker(filter, this, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s,
                                                        [this] { btnSearchClick(); });
  tdate1 = period.from;
  tdate2 = period.to;
  filter->addSpacing(10);
  filter->addWidget(new QLabel(u"单号/会员："_s, this));
  tcx = qui::named(new QLineEdit(this), u"tcx"_s);
  tcx->setMaxLength(32);
  tcx->setPlaceholderText(u"回车键开始查询"_s);
  qui::refuseReservedPunctuation(tcx);
  // Enter has to stay in this entry to raise returnPressed and start the search instead of moving
  // the focus on.
  qui::BaseForm::setEnterMovesFocus(tcx, false);
  connect(tcx, &QLineEdit::returnPressed, this, &TF_Posxs_ThImport::btnSearchClick);
  filter->addWidget(tcx, 1);
  const QList<QPushButton*> buttons = qui::addButtons(filter,
                                                      {{u"查询(F2)"_s, u"btnSearch"_s},
                                                       {u"确定(F5)"_s, u"btn_OK3"_s},
                                                       {u"导出"_s, u"btn_Export"_s},
                                                       {u"退出(Esc)"_s, u"btnExit"_s}},
                                                      false);
  btnSearch = buttons[0];
  btn_OK3 = buttons[1];
  btn_Export = buttons[2];
  btnExit = buttons[3];
  for (QPushButton* b : buttons) b->setAutoDefault(false);
  page->addLayout(filter);

  cxGrid1 = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_Poslsz, kDocumentColumns);
  cxGrid1->setColumnHidden(u"id"_s, true);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const QString& c : {u"pos_yfje"_s, u"pos_xj"_s, u"pos_czk"_s, u"pos_yhk"_s, u"pos_djq"_s, u"pos_mlje"_s,
                           u"pos_yhje"_s, u"pos_wxje"_s, u"pos_zlje"_s, u"pos_zfbje"_s}) {
    setMoneyColumnFormat(*cxGrid1, c);
    setMoneySummaryFormat(*cxGrid1, c);
  }
  cxGrid1->setCountColumn(u"gl_djh"_s);
  for (const QString& c : {u"gl_djh"_s, u"pos_xsrq"_s}) cxGrid1->setColumnFitsContents(c);
  page->addWidget(cxGrid1, 1);

  linesPart = new QWidget(this);
  auto* lines = new QVBoxLayout(linesPart);
  lines->setContentsMargins(0, 0, 0, 0);
  ghsname = qui::namedLabel(linesPart, u"ghsname"_s);
  lines->addWidget(ghsname);
  cxGrid2 = qui::captionedGrid(u"cxGrid2"_s, &F_DataModule->D_Poslsz2,
                               {{u"g_sn"_s, u"商品编号"_s},
                                {u"g_name"_s, u"商品名称"_s},
                                {u"dw_name"_s, u"单位"_s},
                                {u"gg_name"_s, u"规格型号"_s},
                                {u"color_name"_s, u"颜色"_s},
                                {u"pos_dj"_s, u"单价"_s},
                                {u"pos_sl"_s, u"数量"_s},
                                {u"pos_zje"_s, u"金额"_s}});
  cxGrid2->setColumnHidden(u"id"_s, true);
  cxGrid2->setFocusPolicy(Qt::ClickFocus);
  for (const QString& c : {u"pos_dj"_s, u"pos_zje"_s}) setMoneyColumnFormat(*cxGrid2, c);
  setQtyColumnFormat(*cxGrid2, u"pos_sl"_s);
  setQtySummaryFormat(*cxGrid2, u"pos_sl"_s);
  setMoneySummaryFormat(*cxGrid2, u"pos_zje"_s);
  cxGrid2->setCountColumn(u"g_sn"_s);
  cxGrid2->horizontalHeader()->setStretchLastSection(true);
  lines->addWidget(cxGrid2);
  page->addWidget(linesPart);

  connect(btnSearch, &QPushButton::clicked, this, &TF_Posxs_ThImport::btnSearchClick);
  connect(btn_OK3, &QPushButton::clicked, this, &TF_Posxs_ThImport::btn_OK3Click);
  connect(btn_Export, &QPushButton::clicked, this, &TF_Posxs_ThImport::btn_ExportClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  // The connection belongs to the selection model the grid has now: a later setModel() would put
  // in a new one, and the lines would no longer follow the chosen document.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { setList(); });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Posxs_ThImport::btn_OK3Click);
  setConfirmButton(u"btn_OK3"_s);
  resize(960, 600);
}

void TF_Posxs_ThImport::formActivate() {
  if (takeShowing()) FormActivate();
}

// Starts from the first of the current month to today with no search text: opened on the 17th, it
// covers days 1 to 17. The price columns are set here and not in the constructor, so they follow
// canSeePrice as it stands at this showing. The search comes last because it reads the entries set
// above it.
void TF_Posxs_ThImport::FormActivate() {
  const QDate today = qos::Clock::today();
  tdate1->setDate(QDate(today.year(), today.month(), 1));
  tdate2->setDate(today);
  tcx->clear();
  for (const QString& c : {u"pos_dj"_s, u"pos_zje"_s}) cxGrid2->setColumnWithheld(c, !canSeePrice);
  btnSearchClick();
}

void TF_Posxs_ThImport::btnSearchClick() {
  // With csCgyh at "1", any role but the administrator's is bound to curOperatorSn. The same flag
  // picks the SQL text and adds the op parameter; the two must change together, or the statement
  // and its parameters no longer match.
  const bool bound = csCgyh == u"1"_s && curRoleSn != kAdministratorRole;
  QVariantMap params{{u"d1"_s, pickerDate(tdate1)},
                     {u"d2"_s, pickerDate(tdate2)},
                     {u"t"_s, qdb::containsPattern(safeName(tcx->text().trimmed()))}};
  if (bound) params.insert(u"op"_s, curOperatorSn);
  openQuery(F_DataModule->Q_Poslsz, till::salePickerSql(bound), params);
  if (qui::gridHasRows(cxGrid1)) {
    cxGrid1->selectRow(0);
    cxGrid1->setFocus(Qt::OtherFocusReason);
  }
  // Needed besides the row signal: an empty result selects no row, and selecting a row that is
  // already current may raise no signal. This call then clears or refills the lines.
  setList();
}

void TF_Posxs_ThImport::setList() {
  const qdb::Query& documents = F_DataModule->Q_Poslsz;
  // Without a current document the lines query is closed too, or the lines of the document chosen
  // before would stay on show.
  if (!documents.isOpen() || documents.eof()) {
    F_DataModule->Q_Poslsz2.close();
    ghsname->clear();
    return;
  }
  const QString number = documents.field("gl_djh").asText();
  ghsname->setText(number);
  openQuery(F_DataModule->Q_Poslsz2, till::salePickerLinesSql(), {{u"n"_s, number}});
}

void TF_Posxs_ThImport::btn_OK3Click() {
  const qdb::Query& documents = F_DataModule->Q_Poslsz;
  if (!documents.isOpen() || documents.eof()) return;
  TF_Posxs_Th& screen = *F_Posxs_Th();
  // setPosxsd() takes the number from this entry, so the entry has to be filled first. It returns
  // no result, so the picker closes as soon as it is done.
  screen.txsdh->setText(documents.field("gl_djh").asText());
  screen.setPosxsd();
  accept();
}

void TF_Posxs_ThImport::btn_ExportClick() {
  if (!qui::gridHasRows(cxGrid1)) return;
  qui::exportGridWithDialog(*cxGrid1, u"POS销售信息"_s);
}

bool TF_Posxs_ThImport::formKeyDown(QKeyEvent* event) {
  // Combinations with Ctrl or Alt are passed on. The flag Qt sets for keypad keys is not tested,
  // so the keypad's Enter confirms like the main one.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_F2:
      btnSearchClick();
      return true;
    case Qt::Key_F5:
      btn_OK3Click();
      return true;
    // With the focus outside the document grid Enter is left unhandled, so that in the search
    // entry it can still start a search.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter on the chosen document takes it, as F5 does.
      if (!cxGrid1->hasFocus()) return false;
      btn_OK3Click();
      return true;
    default:
      return false;
  }
}

void TF_Posxs_ThImport::formClose() {
  F_DataModule->Q_Poslsz.close();
  F_DataModule->Q_Poslsz2.close();
}

void TF_Posxs_ThImport::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  // The lines take a fixed part of a small picker and half of what a tall one has to spare.
  const int part = height() <= 650 ? 245 : (height() - 260) / 2;
  // A form 600 high gives this part 245 and its grid 209; one 900 high gives (900 - 260) / 2 = 320
  // and 284. The 36 between them is room for the number label above the grid.
  linesPart->setFixedHeight(part);
  cxGrid2->setFixedHeight(part - 36);
}
