/*
 * Builds the search dialog of a query list and the borderless party list it opens. run() empties
 * confirmed_, shows the dialog modally and returns what confirm() stored, so leaving any other way
 * yields nullopt. The party button opens the picker by its form name inside a CallerScope; the
 * picker's take() hands a name back under the object name of the party box, and receiveChoice()
 * writes it there. Both dialogs reset themselves in formActivate(), but only when takeShowing()
 * reports a new showing. The picker's grid works on a party query of the data module, which
 * openMatching() opens and formClose() closes.
 */
#include "documents/filterdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "documents/formwidgets.h"
#include "documents/partyfilter.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/reservedfilter.h"
#include "queries/classpicker.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Both dialogs take the name from here: the filter gives it to its party box, the picker hands its
// choice back under it. If the two differed, receiveChoice() would drop the choice.
QString partyBoxName(const PartyListKind& party) { return party.key == u"kh_sn" ? u"tkh"_s : u"tghs"_s; }

}  // namespace

// The result of partyListKind() is dereferenced at once, so the party must have an entry there,
// and that entry must outlive the dialog, which keeps only a reference.
FilterDialog::FilterDialog(PartyKind party, const QString& pickerForm, QWidget* parent)
    : qui::BaseForm(parent), party_(*partyListKind(party)), pickerForm_(pickerForm) {
  setWindowTitle(u"高级查询"_s);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(party == PartyKind::Customer ? u"客户名称："_s : u"供  货  商："_s, this), 0, 0);
  partyBox = new QLineEdit(this);
  partyBox->setObjectName(partyBoxName(party_));
  qui::refuseReservedPunctuation(partyBox);
  grid->addWidget(partyBox, 0, 1, 1, 2);
  btnParty = new QToolButton(this);
  btnParty->setObjectName(party == PartyKind::Customer ? u"btnKh"_s : u"btnGhs"_s);
  btnParty->setText(u"…"_s);
  grid->addWidget(btnParty, 0, 3);
  grid->addWidget(new QLabel(u"开单日期："_s, this), 1, 0);
  tdate1 = qui::dateEdit(u"tdate1"_s, this);
  grid->addWidget(tdate1, 1, 1);
  grid->addWidget(new QLabel(u"至："_s, this), 1, 2);
  tdate2 = qui::dateEdit(u"tdate2"_s, this);
  grid->addWidget(tdate2, 1, 3);
  grid->addWidget(new QLabel(u"仓库名称："_s, this), 2, 0);
  comCk = new QComboBox(this);
  comCk->setObjectName(u"comCk"_s);
  grid->addWidget(comCk, 2, 1, 1, 3);
  grid->addWidget(new QLabel(u"操  作  员："_s, this), 3, 0);
  comAdmin = new QComboBox(this);
  comAdmin->setObjectName(u"comAdmin"_s);
  grid->addWidget(comAdmin, 3, 1, 1, 3);
  grid->addWidget(new QLabel(u"商品类别："_s, this), 4, 0);
  tsplb = new QLineEdit(this);
  tsplb->setObjectName(u"tsplb"_s);
  grid->addWidget(tsplb, 4, 1, 1, 3);
  layout->addLayout(grid);
  RzPanel_Class = new queries::ClassPicker(tsplb, this, false);
  layout->addWidget(RzPanel_Class, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"查询(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setConfirmButton(u"btnOK"_s);

  // The class taken is what passDjh hands over, as the opener reads it.
  connect(RzPanel_Class, &queries::ClassPicker::taken, this, [this] { passDjh = RzPanel_Class->classSn(); });
  // The picker is placed 80 pixels left of and 45 below the top left corner of the dialog's client
  // area: with that corner at (500, 200) on the screen it opens at (420, 245). The scope has to
  // last through runModal(), because the picker hands its choice back while it runs.
  connect(btnParty, &QToolButton::clicked, this, [this] {
    QDialog* picker = commandForm(pickerForm_);
    if (!picker) return;
    picker->move(mapToGlobal(QPoint(-80, 45)));
    qui::CallerScope scope(*this);
    qui::runModal(*picker);
  });
  connect(btnOK, &QPushButton::clicked, this, &FilterDialog::confirm);
  connect(btnCancel, &QPushButton::clicked, this, &FilterDialog::reject);
  // finished() follows accept and reject alike, so the query is closed whichever way the dialog
  // ends.
  connect(this, &QDialog::finished, this, [] { F_DataModule->Q_GClass5.close(); });
}

// A filter from an earlier showing is dropped first; otherwise cancelling the second showing would
// return the first one's filter.
std::optional<SearchFilter> FilterDialog::run() {
  confirmed_.reset();
  qui::runModal(*this);
  return confirmed_;
}

// Each showing starts afresh; coming back from the party picker keeps what was chosen.
void FilterDialog::formActivate() {
  if (!takeShowing()) return;
  const QDate today = qos::Clock::today();
  // The period starts on the first day of the previous month. On 2024-03-31 that is 2024-02-01; in
  // January it falls in December of the year before.
  tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
  tdate2->setDate(today);
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  fillComboKeyed(comAdmin, u"jxc_admin"_s, u"a_name"_s, u"a_sn"_s, u"id"_s, u"所有操作员"_s);
  // Index 0 has to be the entry for all operators, since confirm() reads only a higher index as a
  // choice.
  comCk->setCurrentIndex(0);
  comAdmin->setCurrentIndex(0);

  RzPanel_Class->fill();
  partyBox->clear();
  partyBox->setFocus();
  // Only confirm() sets this to "1" again, so a cancelled showing leaves no "1" from an earlier
  // one.
  openParam.clear();
}

// A box left on its entry for all leaves its field empty, which SearchFilter defines as no
// narrowing. The warehouse goes out by its key, the operator by the text shown.
void FilterDialog::confirm() {
  SearchFilter f;
  f.from = tdate1->date().toString(u"yyyy-MM-dd"_s);
  f.to = tdate2->date().toString(u"yyyy-MM-dd"_s);
  f.partyName = partyBox->text().trimmed();
  if (const QString key = qui::currentKey(comCk); key != qui::kAllKey) f.warehouseSn = key;
  if (comAdmin->currentIndex() > 0) f.operatorName = comAdmin->currentText();
  f.classSn = RzPanel_Class->classSn();
  confirmed_ = f;
  openParam = u"1"_s;
  accept();
}

bool FilterDialog::formKeyDown(QKeyEvent* event) { return RzPanel_Class->handleKey(event); }

// A choice for another field name is ignored; a matching one replaces whatever was typed in the
// box.
void FilterDialog::receiveChoice(const QString& field, const QString& value) {
  if (field == partyBox->objectName()) partyBox->setText(value);
}

// ---- party picker ----

PartyPickDialog::PartyPickDialog(PartyKind party, QWidget* parent)
    : qui::BaseForm(parent), party_(*partyListKind(party)) {
  setWindowFlag(Qt::FramelessWindowHint);
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(party_.panel->findCaption, this));
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  qui::refuseReservedPunctuation(tkey);
  top->addWidget(tkey, 1);
  layout->addLayout(top);
  cxGrid = new qui::DataGrid(this);
  cxGrid->setObjectName(u"cxGrid"_s);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The grid shows the data module's own model, not a copy. take() relies on this when it reads
  // the query by the grid's row number.
  cxGrid->setQueryModel(&(F_DataModule->*party_.listModel));
  layout->addWidget(cxGrid, 1);
  auto* buttons = new QHBoxLayout;
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改(F9)"_s);
  buttons->addWidget(btnModi);
  buttons->addStretch(1);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  layout->addLayout(buttons);
  setConfirmButton(u"btnOK"_s);
  connect(tkey, &QLineEdit::textChanged, this, &PartyPickDialog::openMatching);
  connect(btnOK, &QPushButton::clicked, this, &PartyPickDialog::take);
  connect(cxGrid, &QAbstractItemView::doubleClicked, this, &PartyPickDialog::take);
  connect(btnModi, &QPushButton::clicked, this, [this] {
    if (!qui::gridHasRows(cxGrid)) return;
    if (QDialog* edit = commandForm(party_.panel->modifyForm)) qui::runModal(*edit);
    // The list is read again whether or not the modify dialog changed anything, as an edited party
    // may no longer match the text.
    openMatching();
  });
  connect(btnExit, &QPushButton::clicked, this, &PartyPickDialog::reject);
}

// The usable parties (in use, narrowed by the warehouse binding) whose name, short code,
// number, contact, phone or address contains the text; every one for an empty text.
void PartyPickDialog::openMatching() {
  const PartyListKind& k = party_;
  QVariantMap p;
  // The values for the condition are collected in p, so the condition has to be built before
  // openQuery() is given p.
  const QString where = queries::usablePartiesWhere(k, {k.name, k.shortCode, k.key, k.contact, k.phone, k.address},
                                                    safeName(tkey->text().trimmed()), p);
  openQuery(F_DataModule->*k.list, u"select * from [%1] where %2 order by id"_s.arg(plainName(k.table), where), p);
  const QList<std::pair<QString, QString>> shown{{k.key, k.keyCaption},
                                                 {k.name, k.nameCaption},
                                                 {k.contact, u"联系人"_s},
                                                 {k.phone, u"联系电话"_s},
                                                 {k.address, u"联系地址"_s}};
  // The query selects every column of the table, so whatever is not in `shown` must be hidden.
  // This has to follow openQuery(), because the column names come from the opened result.
  for (const QString& column : (F_DataModule->*k.list).columnNames())
    cxGrid->setColumnHidden(column, std::none_of(shown.begin(), shown.end(), [&](const auto& c) {
                              return c.first.compare(column, Qt::CaseInsensitive) == 0;
                            }));
  for (const auto& [column, caption] : shown) cxGrid->setCaption(column, caption);
}

void PartyPickDialog::formActivate() {
  if (!takeShowing()) return;  // back from the modify dialog: the list stays as typed
  tkey->clear();
  // Clearing the box signals a change only when it held text. Without this call an empty box would
  // leave the list closed after formClose().
  openMatching();
  tkey->setFocus();
}

// Takes the current row, or the first one when no cell is current; on an empty list the picker
// stays open.
void PartyPickDialog::take() {
  if (!qui::gridHasRows(cxGrid)) return;
  const int row = cxGrid->currentIndex().isValid() ? cxGrid->currentIndex().row() : 0;
  qui::handBack(partyBoxName(party_), (F_DataModule->*party_.list).value(row, party_.name).toString());
  accept();
}

// F2 goes back to the search box and F9 presses the modify button, with that button's own check
// for an empty list. Other keys are reported as not handled.
bool PartyPickDialog::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    tkey->setFocus();
    return true;
  }
  if (event->key() == Qt::Key_F9) {
    btnModi->click();
    return true;
  }
  return false;
}

// The query belongs to the data module and outlives the picker, so it is closed by hand.
void PartyPickDialog::formClose() { (F_DataModule->*party_.list).close(); }

}  // namespace docs
