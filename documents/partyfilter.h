#pragma once
// The party chooser of a pending search (RzPanel_Ghs2 for suppliers, RzPanel_Kh2 for
// customers): a small panel under the party box listing the usable parties, filtered as the
// box is typed in. Taking a row puts its name into the box; ticking "查询全部…" puts the word
// for every party there. Either way the tab is told (chosen) and searches.
#include <QFrame>

#include "documents/documentkind.h"
#include "documents/partypanel.h"
#include "platform/db/query.h"

class QCheckBox;
class QKeyEvent;
class TF_DataModule;
class QLineEdit;
class QPushButton;
namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace docs {

// Where a party chooser reads its parties and how it names them.
struct PartyListKind {
  QString table;           // "jxc_ghsxx"
  QString key;             // "ghs_sn"
  QString name;            // "ghs_name"
  QString shortCode;       // "ghs_jm"
  QString contact;         // "ghs_lxr"
  QString phone;           // "ghs_tele"
  QString address;         // "ghs_address"
  QString forbidden;       // "ghs_forbid"
  QString panelName;       // "RzPanel_Ghs2"
  QString nameCaption;     // "供货商名称"
  QString allCaption;      // "查询全部供货商"
  QStringList everyParty;  // the words that stand for every party: "全部供货商", "当前供货商"
  // The data module's list the party dialogs read their current row from (Q_Ghsxx, Q_Khxx) and
  // the key caption of a party picker; its modify dialog and find caption are the panel's.
  qdb::Query TF_DataModule::*list = nullptr;
  qdb::QueryModel TF_DataModule::*listModel = nullptr;
  QString keyCaption;                 // "编号"
  const PartyPanel* panel = nullptr;  // the entry tab's panel of the same parties
};

// The supplier or customer chooser's kind (party None: nullptr).
const PartyListKind* partyListKind(PartyKind party);

// The party text of a search: trimmed; the words that stand for every party count as empty.
QString partySearchKey(const PartyListKind& kind, const QString& text);

class PartyFilterPanel : public QFrame {
  Q_OBJECT
 public:
  PartyFilterPanel(const PartyListKind& kind, QLineEdit* box, QWidget* parent);

  // Shows the panel over the rows whose name, short code, number, phone or address contains
  // the text (every row for an empty text or a word for every party), unticking "查询全部…".
  void showFiltered(const QString& text);
  // Takes the current row's name into the box and hides.
  void takeCurrent();
  // Puts the word for every party into the box and hides.
  void chooseAll();
  // The keys of the panel while it is shown: F5 and Enter on the grid take, Esc hides, Down
  // from the box goes into the grid. True when the key was used.
  bool handleKey(QKeyEvent* event);

  qui::DataGrid* cxGrid4;
  QCheckBox* chkAll;
  QPushButton* btnOK2;
  QPushButton* btnExit2;

 signals:
  // A party was taken or every party chosen: the search runs again.
  void chosen();

 private:
  void place();

  const PartyListKind& kind_;
  QLineEdit* box_;
  qdb::Query query_;
  qdb::QueryModel* model_;
};

}  // namespace docs
