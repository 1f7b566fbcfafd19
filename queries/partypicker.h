#pragma once
// The supplier or customer picker panel of the query forms and of the document frame's lists:
// a panel inside the form under a name box, over the partners the operator may use (in use,
// narrowed by the warehouse binding). The button beside the box shows every partner; typing
// in the box shows those whose chosen columns contain the text. "确定(F5)", F5, Enter in the
// list or a double click take the current partner: its name goes into the box and `picked`
// tells the form, which keeps the number and searches. "退出(Esc)" or Esc hides the panel. A
// list with a caption for every partner adds the red tick "查询全部…", which puts the word
// for every partner into the box and searches.
#include <QFrame>
#include <QStringList>

#include "platform/db/query.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace queries {

// Where a picker reads its partners, what it matches the typed text against and how its
// widgets are named.
struct PartyList {
  QString table;      // "jxc_ghsxx"
  QString key;        // "ghs_sn"
  QString name;       // "ghs_name"
  QString shortCode;  // "ghs_jm"
  QString contact;    // "ghs_lxr"
  QString phone;      // "ghs_tele"
  QString address;    // "ghs_address"
  QString forbidden;  // "ghs_forbid"
  QString panelName;  // "RzPanel_Ghs1"
  QString nameCaption;
  QStringList matched;  // the columns the typed text is looked for in
  QString gridName, okName, exitName;
  // The tick for every partner ("查询全部供货商", its name) and the words that stand for every
  // partner in the box ("全部供货商", "当前供货商"); none without a caption.
  QString allCaption{}, allName{};
  QStringList everyParty{};
};
// The partner table and its columns (jxc_khxx for customers, else jxc_ghsxx); the panel's
// names, captions and matched columns are left to the caller.
PartyList partyColumns(bool customers);
// The query forms' panels: name, short code (and a supplier's number) matched.
const PartyList& customerPartyList();
const PartyList& supplierPartyList();

// The box's text as a search takes it: trimmed; the words for every partner count as empty.
QString partySearchKey(const PartyList& list, const QString& text);
// The condition of the partners the operator may use (in use, narrowed by the warehouse
// binding) whose columns contain the key (any for an empty key), with its values in params.
QString usablePartiesWhere(const PartyList& list, const QStringList& matched, const QString& key, QVariantMap& params);

// Lays a panel over its parent under the box, as wide as `width` and as high as the room below
// allows between `least` and `most`, kept inside the parent.
void placeUnder(QWidget* panel, const QWidget* box, int width, int least, int most);

class PartyPicker : public QFrame {
  Q_OBJECT
 public:
  PartyPicker(const PartyList& list, QLineEdit* box, QWidget* form);

  // Shows the panel over the partners matching the text (all for an empty text or a word
  // for every partner), the tick cleared.
  void showMatching(const QString& text);
  void take();
  // Puts the word for every partner into the box and hides.
  void chooseAll();
  // F5, Esc, Enter in the list and Down from the box while the panel shows; true when used.
  bool handleKey(QKeyEvent* event);
  // The partner last taken since clear(); the form's search applies it while the box is
  // not empty.
  const QString& pickedSn() const { return pickedSn_; }
  void clear();

  qui::DataGrid* grid;
  QCheckBox* chkAll = nullptr;
  QPushButton* btnOK;
  QPushButton* btnExit;

 signals:
  // A partner was taken or every partner chosen.
  void picked();

 private:
  const PartyList& list_;
  QLineEdit* box_;
  qdb::Query query_;
  qdb::QueryModel* model_;
  QString pickedSn_;
};

}  // namespace queries
