/*
 * Lists courier waybills by sending period, company and search text, and opens the dialogs that
 * add, change, preview or design them. The radio buttons decide which grid is visible and which
 * query of the data module a search fills: Q_Khzw for single waybills, Q_GhsQk for the summary.
 * Changing, deleting and previewing take the id from the current row of Q_Khzw, so they first ask
 * waybillsShown. The edit dialog learns its task from openMode and passDjh, which are set before
 * it runs and cleared afterwards.
 */
#include "sales/kdddy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "sales/kdddyprint.h"
#include "sales/kdddysele.h"
#include "sales/kdgs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kdddy, F_Kdddy)

namespace {

// Sending dates are compared as text. With the year first and zero padding, text order is also
// date order, so another format here would break the period filter.
const QString kSendingDateFormat = u"yyyy-MM-dd"_s;

queries::QueryView waybillView() {
  using queries::ColumnFormat;
  using queries::numberColumn;
  using queries::textColumn;
  queries::QueryView v;
  // The names must match the columns selected in btnSearch2Click, including their aliases.
  v.columns = {textColumn(u"kg_name"_s, u"快递公司"_s),
               textColumn(u"kd_dh"_s, u"快递单号"_s, true),
               textColumn(u"kd_rq"_s, u"寄件日期"_s, true),
               numberColumn(u"kd_zl"_s, u"重量"_s, ColumnFormat::Quantity, false),
               numberColumn(u"kd_je"_s, u"金额"_s, ColumnFormat::Money, true),
               textColumn(u"kd_sjr"_s, u"收件人"_s),
               textColumn(u"kd_dest"_s, u"目的地"_s),
               textColumn(u"kd_dwmc2"_s, u"收件单位"_s),
               textColumn(u"kd_tele2"_s, u"收件电话"_s),
               textColumn(u"kd_mobile2"_s, u"收件人手机"_s),
               textColumn(u"kd_address2"_s, u"收件人地址"_s),
               textColumn(u"kd_jjr"_s, u"寄件人"_s),
               textColumn(u"kd_src"_s, u"始发地"_s),
               textColumn(u"kd_dwmc"_s, u"单位名称"_s),
               textColumn(u"kd_tele"_s, u"寄件电话"_s),
               textColumn(u"kd_mobile"_s, u"寄件人手机"_s),
               textColumn(u"kd_address"_s, u"寄件地址"_s),
               textColumn(u"kd_zip"_s, u"寄件邮编"_s),
               textColumn(u"kd_zip2"_s, u"收件邮编"_s),
               textColumn(u"kd_note"_s, u"备注"_s),
               textColumn(u"a_name"_s, u"操作员"_s)};
  // Selected by the query but not meant for display; id is what changing, deleting and previewing
  // use to find the waybill.
  v.hidden = {u"id"_s, u"kg_sn"_s, u"gl_djh"_s};
  v.countColumn = u"kg_name"_s;
  return v;
}

queries::QueryView summaryView() {
  using queries::ColumnFormat;
  queries::QueryView v;
  v.columns = {queries::textColumn(u"kg_name"_s, u"快递公司"_s), queries::textColumn(u"kd_dwmc2"_s, u"客户名称"_s),
               // A count of waybills: whole numbers.
               queries::maskedColumn(u"djsl"_s, u"快递数量"_s, u"0"_s, true, queries::Figure::Plain, 0),
               queries::numberColumn(u"yfje"_s, u"运费金额"_s, ColumnFormat::Money, true)};
  v.hidden = {u"kg_sn"_s};
  v.countColumn = u"kg_name"_s;
  return v;
}

}  // namespace

TF_Kdddy::TF_Kdddy(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Kdddy"_s);
  setWindowTitle(u"快递单打印"_s);
  btn_Add = addCommand(u"btn_Add"_s, u"增加"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_Chakan2 = addCommand(u"btn_Chakan2"_s, u"查看单据"_s);
  btn_Bdsj = addCommand(u"btn_Bdsj"_s, u"表单设计"_s);
  btn_Prin->hide();  // a waybill prints from its preview

  tkey = addFilterField(u"快递单相关信息："_s, u"tkey"_s);
  period = addPeriod(u"寄件日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  comKdgs = addChoice(u"快递公司："_s, u"comKdgs"_s);
  comKdgs->setMinimumWidth(120);
  addSearchButton(u"btnSearch2"_s);

  auto* kinds = new QHBoxLayout;
  rDjb = new QRadioButton(u"单据表"_s);
  rDjb->setObjectName(u"rDjb"_s);
  rHzb = new QRadioButton(u"汇总表"_s);
  rHzb->setObjectName(u"rHzb"_s);
  kinds->addWidget(rDjb);
  kinds->addWidget(rHzb);
  kinds->addStretch();
  body()->addLayout(kinds);
  cxGridKd = queries::viewGrid(u"cxGridKd"_s, &F_DataModule->D_Khzw, waybillView());
  cxGridHz = queries::viewGrid(u"cxGridHz"_s, &F_DataModule->D_GhsQk, summaryView());
  body()->addWidget(cxGridKd, 1);
  body()->addWidget(cxGridHz, 1);
  setCurrentGrid(cxGridKd);

  onSearch = [this] { btnSearch2Click(); };
  // activated fires only when the user picks an entry, so setting the index in formActivate or
  // btn_BdsjClick starts no search through this connection.
  connect(comKdgs, &QComboBox::activated, this, [this] { search(); });
  for (QRadioButton* kind : {rDjb, rHzb})
    connect(kind, &QRadioButton::toggled, this, [this](bool on) {
      // One switch toggles both buttons, one off and one on. Reacting only to the one going on
      // gives a single search.
      if (!on) return;
      showKind();
      search();
    });
  connect(btn_Add, &QPushButton::clicked, this, &TF_Kdddy::btn_AddClick);
  connect(btn_Modi, &QPushButton::clicked, this, &TF_Kdddy::btn_ModiClick);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Kdddy::btn_DeleClick);
  connect(btn_Chakan2, &QPushButton::clicked, this, &TF_Kdddy::btn_Chakan2Click);
  connect(btn_Bdsj, &QPushButton::clicked, this, &TF_Kdddy::btn_BdsjClick);
  for (qui::DataGrid* grid : {cxGridKd, cxGridHz})
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Kdddy::btn_ModiClick);
}

void TF_Kdddy::formActivate() {
  if (!takeShowing()) return;
  {
    // Checking rDjb can fire toggled, whose handler calls search, while the other filters still
    // hold old values. The guard covers all the resets, and the query is run once after the block.
    LoadingGuard loading(*this);
    rDjb->setChecked(true);
    // Called directly as well, because setChecked emits nothing when rDjb is already checked.
    showKind();
    fillCompanies();
    comKdgs->setCurrentIndex(0);
    qui::setPeriodDates(qui::Period::LastMonth, period.from, period.to);
    tkey->clear();
    queries::applyView(*cxGridKd, waybillView());
    queries::applyView(*cxGridHz, summaryView());
  }
  btnSearch2Click();
  tkey->setFocus();
}

void TF_Kdddy::fillCompanies() {
  fillComboKeyed(comKdgs, u"jxc_kdgs"_s, u"kg_name"_s, u"kg_sn"_s, u"id"_s, u"所有公司"_s);
}

void TF_Kdddy::showKind() {
  const bool single = rDjb->isChecked();
  cxGridKd->setVisible(single);
  cxGridHz->setVisible(!single);
  // The frame's current grid has to follow the visible one, or it would still point at the hidden
  // list.
  setCurrentGrid(single ? cxGridKd : cxGridHz);
}

void TF_Kdddy::btnSearch2Click() {
  QVariantMap params{{u"from"_s, period.from->date().toString(kSendingDateFormat)},
                     {u"to"_s, period.to->date().toString(kSendingDateFormat)}};
  // The sending date is text "yyyy-MM-dd": the end day is included as it stands.
  QString where = u" where d.kd_rq >= :from and d.kd_rq <= :to"_s;
  const QString company = getComboSn(comKdgs, comKdgs->currentIndex());
  // An empty key and "-1" both mean no particular company, so no condition is added.
  if (!company.isEmpty() && company != u"-1"_s) {
    where += u" and d.kg_sn = :kg"_s;
    // The condition and its value are added together, since a placeholder in the text needs its
    // entry in params.
    params.insert(u"kg"_s, company);
  }
  // The key is shaped as the waybill's texts are stored, so a telephone with "-" matches.
  if (const QString key = safeName(tkey->text().trimmed()); !key.isEmpty())
    where += u" and "_s + queries::containsAny({u"d.kd_dh"_s, u"d.kd_sjr"_s, u"d.kd_jjr"_s, u"d.kd_tele"_s,
                                                u"d.kd_tele2"_s, u"d.kd_address"_s, u"d.kd_address2"_s},
                                               u"key"_s, key, params);
  // Used by both selects. The left join keeps a waybill in the list even when its company no
  // longer has a row; its company name is then null.
  const QString from = u" from jxc_kdd d left join jxc_kdgs g on g.kg_sn = d.kg_sn"_s;
  if (rDjb->isChecked()) {
    openQuery(F_DataModule->Q_Khzw,
              u"select g.kg_name, d.kd_dh, d.kd_rq, d.kd_zl, d.kd_je, d.kd_sjr, d.kd_dest, d.kd_dwmc2, d.kd_tele2, "
              "d.kd_mobile2, d.kd_address2, d.kd_jjr, d.kd_src, d.kd_dwmc, d.kd_tele, d.kd_mobile, d.kd_address, "
              "d.kd_zip, d.kd_zip2, d.kd_note, d.a_name, d.id, d.kg_sn, d.gl_djh"_s +
                  from + where + u" order by d.id desc"_s,
              params);
    if (qui::gridHasRows(cxGridKd)) cxGridKd->selectRow(0);
  } else {
    // Waybills without a receiving unit make one group of their company.
    openQuery(F_DataModule->Q_GhsQk,
              u"select max(g.kg_name) as kg_name, ifnull(d.kd_dwmc2, '') as kd_dwmc2, count(*) as djsl, "
              "sum(d.kd_je) as yfje, "
              "d.kg_sn"_s +
                  from + where + u" group by d.kg_sn, ifnull(d.kd_dwmc2, '') order by d.kg_sn, 2"_s,
              params);
  }
}

// Q_Khzw can still hold rows of an earlier search while the summary is shown. Without the radio
// button test, a double click in the summary grid would open a waybill that is not on screen.
bool TF_Kdddy::waybillsShown() const { return rDjb->isChecked() && qui::gridHasRows(cxGridKd); }

void TF_Kdddy::btn_AddClick() {
  // Adding needs no current row, so an empty list is fine, but the single list must be chosen.
  if (!rDjb->isChecked()) return;
  passValue.clear();
  openMode = u"kdddy_add"_s;
  qui::runModal(*F_Kdddy_Sele());
  openMode.clear();
}

void TF_Kdddy::btn_ModiClick() {
  if (!waybillsShown()) return;
  openMode = u"kdddy_modi"_s;
  // passDjh carries the row's id here, not the waybill number kd_dh.
  passDjh = F_DataModule->Q_Khzw.field(u"id"_s).asText();
  qui::runModal(*F_Kdddy_Sele());
  openMode.clear();
  passDjh.clear();
}

void TF_Kdddy::btn_DeleClick() {
  if (!waybillsShown()) return;
  if (!qui::question(u"您确定要删除当前信息吗！"_s)) return;
  qdb::Query& list = F_DataModule->Q_Khzw;
  // Remembered before the delete, because the refresh reads the list anew.
  const int row = list.recNo();
  {
    // The inner block ends the transaction before the list is read again, so the refresh follows
    // the commit.
    qdb::Transaction transaction(F_DataModule->ADOConn);
    execSql(u"delete from jxc_kdd where id = :id"_s, {{u"id"_s, list.field(u"id"_s).asNumber()}});
    transaction.commit();
  }
  list.refresh();
  // Selects the row that moved up into the gap. After the last of five waybills is deleted, four
  // remain and the index is capped at 3, the new last row; an empty list selects nothing.
  if (list.recordCount() > 0) cxGridKd->selectRow(std::min(row, list.recordCount() - 1));
}

void TF_Kdddy::btn_Chakan2Click() {
  if (!waybillsShown()) return;
  try {
    qreport::Report report;
    kdddy::prepareWaybillPrint(report, F_DataModule->Q_Khzw.field(u"id"_s).asInteger());
    report.preview(this);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
  // Stands after the catch so that it runs on both ways out. prepareWaybillPrint opens Q_GoodsPrin
  // before it loads the layout, so a layout that cannot be read would otherwise leave the query
  // open, and the preview needs the row until it returns.
  kdddy::closeWaybillPrint();
}

// A company added or renamed there is in the filter afterwards; the chosen one stays.
void TF_Kdddy::btn_BdsjClick() {
  qui::runModal(*F_Kdgs());
  // The key is read before the refill and searched for afterwards, as a company's position may
  // have changed. If the key is gone, the box stays where the refill left it.
  const QString chosen = getComboSn(comKdgs, comKdgs->currentIndex());
  fillCompanies();
  for (int i = 0; i < comKdgs->count(); ++i)
    if (getComboSn(comKdgs, i) == chosen) comKdgs->setCurrentIndex(i);
}

void TF_Kdddy::formClose() {
  // Switching between the kinds leaves the other query open, so both are closed whichever grid is
  // visible.
  F_DataModule->Q_Khzw.close();
  F_DataModule->Q_GhsQk.close();
}
