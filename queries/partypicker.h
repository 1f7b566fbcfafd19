#pragma once
// The supplier or customer picker panel of a query form: a panel inside the form over the
// partners the operator may use (core/partners.h), shown by the button beside a name box
// with every partner, or by typing in the box filtered to the partners whose name or short
// code (a supplier also its number) contains the text. "确定(F5)", F5, Enter in the list or
// a double click take the current partner: its name goes into the box and `picked` tells the
// form, which keeps the number and searches. "退出(Esc)" or Esc hides the panel.
#include <QFrame>

#include "platform/db/query.h"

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

struct PartyList {
  bool customers;  // jxc_khxx, else jxc_ghsxx
  QString key, name, shortCode, contact, phone, address;
  QString panelName;    // "RzPanel_Kh", "RzPanel_Ghs1"
  QString nameCaption;  // "客户名称"
  bool matchesNumber;   // the supplier panel also matches the number
};
const PartyList& customerPartyList();
const PartyList& supplierPartyList();

class PartyPicker : public QFrame {
  Q_OBJECT
 public:
  PartyPicker(const PartyList& list, QLineEdit* box, QWidget* form);

  // Shows the panel over the partners matching the text (all for an empty text).
  void showMatching(const QString& text);
  void take();
  // F5, Esc, Enter in the list and Down from the box while the panel shows; true when used.
  bool handleKey(QKeyEvent* event);
  // The partner last taken since clear(); the form's search applies it while the box is
  // not empty.
  const QString& pickedSn() const { return pickedSn_; }
  void clear();

  qui::DataGrid* grid;
  QPushButton* btnOK;
  QPushButton* btnExit;

 signals:
  void picked();

 private:
  void place();

  const PartyList& list_;
  QLineEdit* box_;
  qdb::Query query_;
  qdb::QueryModel* model_;
  QString pickedSn_;
};

}  // namespace queries
