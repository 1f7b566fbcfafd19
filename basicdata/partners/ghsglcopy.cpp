/*
 * Lets the operator pick a customer and inserts it as a new supplier. The grid shows Q_Khxx, which
 * is opened on activation, reopened at each change of the search text and closed with the form.
 * Both the OK button and a double click go through copyCurrent, which checks the name, writes the
 * supplier in one transaction and then refreshes the supplier query if it is open.
 */
#include "basicdata/partners/ghsglcopy.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/formparts.h"
#include "basicdata/staff/warehousebinding.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

// params goes to warehouseScopeClause along with the column, so the clause can add the values it
// binds. Blank text adds no further condition, which lists every customer in scope that is not
// disabled.
void openCopyableCustomers(const QString& filter) {
  QVariantMap params;
  QString sql =
      u"select kh_name, kh_lxr, kh_tele, kh_address, kt_name, z_name, kh_jm, kh_note, ck_sn, ck_name, id "
      "from jxc_khxx where kh_forbid = 0"_s +
      warehouseScopeClause(u"ck_sn"_s, params);
  const QString text = filter.trimmed();
  if (!text.isEmpty()) {
    // The four tests share the one bound value :p, and a match in any of them is enough. In the
    // C++ literal '\\' is a single backslash, the escape character for the pattern.
    sql +=
        u" and (kh_jm like :p escape '\\' or kh_name like :p escape '\\' or kh_lxr like :p escape '\\' "
        "or kh_tele like :p escape '\\')"_s;
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_Khxx, sql + u" order by id"_s, params);
}

TF_Ghsgl_Copy::TF_Ghsgl_Copy(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Ghsgl_Copy"_s);
  setWindowTitle(u"复制客户资料到供货商信息"_s);
  auto* layout = new QVBoxLayout(this);
  tSearch_ = addSearchRow(this, layout, u"输入客户信息查找："_s);
  grid_ = makeChoiceGrid(this, F_DataModule->D_Khxx,
                         {{u"kh_name"_s, u"客户名称"_s},
                          {u"kh_lxr"_s, u"联系人"_s},
                          {u"kh_tele"_s, u"联系电话"_s},
                          {u"kh_address"_s, u"联系地址"_s},
                          {u"kt_name"_s, u"客户类型"_s},
                          {u"z_name"_s, u"所属地区"_s}});
  // kh_note, ck_sn and ck_name are hidden but must stay in the select, since copyCurrent reads
  // them from the current row.
  for (const char* hidden : {"kh_jm", "kh_note", "ck_sn", "ck_name", "id"})
    grid_->setColumnHidden(QString::fromLatin1(hidden), true);
  layout->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> made = qui::addButtons(buttons,
                                                   {{u"确定(F5)"_s, u"btnOK"_s}, {u"退出(Esc)"_s, u"btnExit"_s}});
  layout->addLayout(buttons);
  QPushButton* ok = made.at(0);
  QPushButton* exit = made.at(1);
  connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(exit, &QPushButton::clicked, this, [this] { reject(); });
  connect(tSearch_, &QLineEdit::textChanged, this, [](const QString& text) { openCopyableCustomers(text); });
  // A refused copy, or a double click with no row, leaves the form open.
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
    if (copyCurrent()) accept();
  });
  resize(720, 460);
}

void TF_Ghsgl_Copy::formActivate() {
  // The text left in the box is used again, so the rows agree with what the box shows.
  openCopyableCustomers(tSearch_->text());
  tSearch_->setFocus();
}

void TF_Ghsgl_Copy::formClose() { F_DataModule->Q_Khxx.close(); }

// A refused copy keeps the form open for another choice. With no row to copy, the button simply
// closes it.
void TF_Ghsgl_Copy::btnOKClick() {
  const qdb::Query& q = F_DataModule->Q_Khxx;
  if (q.isOpen() && !q.isEmpty() && !copyCurrent()) return;
  accept();
}

// The name must not yet belong to a supplier; this is tested before anything is written. The short
// code is worked out anew from the name instead of taking kh_jm, and the flags and ghs_lwje start
// at 0, so no amount comes over from the customer.
bool TF_Ghsgl_Copy::copyCurrent() {
  const qdb::Query& q = F_DataModule->Q_Khxx;
  if (!q.isOpen() || q.isEmpty()) return false;
  const QString name = q.field(u"kh_name"_s).asText();
  if (!queryValue(u"select 1 from jxc_ghsxx where ghs_name = :name limit 1"_s, {{u"name"_s, name}}).isEmpty()) {
    qui::info(u"供货商已经存在！"_s);
    return false;
  }
  // nextSn is called after the transaction begins, so drawing the number and inserting the row
  // belong together.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(
      u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_note, gt_name, "
      "z_name, ghs_default, ghs_forbid, ghs_lwje, ghs_pl, ck_sn, ck_name) values (:sn, :name, :jm, :lxr, "
      ":tele, :address, :note, :type, :zone, 0, 0, 0, 0, :cksn, :ckname)"_s,
      {{u"sn"_s, nextSn(u"jxc_ghsxx"_s, u"ghs_sn"_s)},
       {u"name"_s, name},
       {u"jm"_s, getPyCode(name)},
       {u"lxr"_s, q.field(u"kh_lxr"_s).asText()},
       {u"tele"_s, q.field(u"kh_tele"_s).asText()},
       {u"address"_s, q.field(u"kh_address"_s).asText()},
       {u"note"_s, q.field(u"kh_note"_s).asText()},
       {u"type"_s, q.field(u"kt_name"_s).asText()},
       {u"zone"_s, q.field(u"z_name"_s).asText()},
       {u"cksn"_s, q.field(u"ck_sn"_s).asText()},
       {u"ckname"_s, q.field(u"ck_name"_s).asText()}});
  transaction.commit();
  qdb::Query& suppliers = F_DataModule->Q_Ghsxx;
  if (suppliers.isOpen()) suppliers.refresh();
  return true;
}
