#pragma once
// The accounts form of a party side ("往来账务(供货商)", "往来账务(客户)"): read-only views of
// what is owed between the shop and its suppliers or customers. Its first tab lists the
// audited documents and returns of a period with what is owed on each (or the freight and
// packing per party), the lines of the chosen document, the party statement print and the
// payment or receipt of one document; the party panel serves every tab that names a party.
// Each side's form (TF_WlzwGhs, TF_WlzwKh) is this frame on its descriptor plus its own tabs.
// Its only writes are through the payment dialog of the side.
#include <functional>

#include "accounts/partyaccountqueries.h"
#include "accounts/partyaccountsside.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}

class TF_PartyAccounts : public qui::BaseForm {
  Q_OBJECT
 public:
  TF_PartyAccounts(const accounts::PartyAccountsSide& side, QWidget* parent = nullptr);

  const accounts::PartyAccountsSide& side() const { return side_; }

  // The active tab's query (F2, "查询(F2)").
  void search();
  void searchDocuments();
  // Grid filters of the document table.
  void setDocFilter(accounts::DocFilter filter);
  // The party statement (document table) or the expense summary, previewed.
  void printFirstTab();
  // Payment or receipt of the current document through the side's dialog.
  void payCurrentDocument();
  // "查看单据": the current document's own print, previewed.
  void viewCurrentDocument();
  // The party panel over the active tab's party box, filtered by the text.
  void showPartyPanel(const QString& filter);
  void takePanelParty();
  // "查询全部…": the box names every party and the tab searches.
  void takeAllParties();
  void hidePartyPanel();
  QString currentDocNo() const;
  // The trimmed, shaped text of a party box; empty when it names no party.
  QString partyText(const QLineEdit* box) const;

  QTabWidget* PageControl1;
  // First tab.
  QLineEdit* tParty;
  QLineEdit* tDjh;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QRadioButton* rDjb;
  QRadioButton* rFyhzb;
  QRadioButton* rSx;
  QRadioButton* rDx;
  QPushButton* btnSearch2;
  QPushButton* btn_ChaKan;
  QPushButton* btn_Filter;
  QPushButton* btn_Fukuan;
  QPushButton* btn_Export;
  QPushButton* btn_Prin;
  QStackedWidget* firstStack;
  qui::DataGrid* cxGridDj;
  qui::DataGrid* cxGridFy;
  qui::DataGrid* cxGridMx;
  QLabel* lblDjInfo;
  // The document's label and lines under the table: 230 pixels high up to a form of 650,
  // above that half of what the form has beyond 270; the lines 36 pixels less.
  QWidget* detailArea;
  static int detailAreaHeight(int formHeight);
  // The party panel.
  QFrame* RzPanel;
  qui::DataGrid* cxGridParty;
  QPushButton* btnPartyOK;
  QPushButton* btnPartyExit;
  QCheckBox* chkAll = nullptr;  // "查询全部客户"; none on a side without it

 protected:
  // A member's tab. With a party box, the panel serves it: typing shows the panel, taking a
  // party fills the box and runs the tab's search.
  void addMemberTab(QWidget* tab, const QString& caption, QLineEdit* partyBox, std::function<void()> search);
  // Hooks of the member: the fresh showing's reset of its tabs, entering one of them, its
  // column rights, the heights of its lower panels and the queries its closing closes.
  virtual void resetMemberTabs() {}
  virtual void enterMemberTab(int /*index*/) {}
  virtual void applyMemberRights() {}
  virtual void fitMemberAreas(int /*formHeight*/) {}
  virtual QList<qdb::Query*> memberQueries() const { return {}; }

  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct MemberTab {
    QLineEdit* partyBox;
    std::function<void()> search;
  };

  QWidget* buildFirstTab();
  void buildPartyPanel();
  void enterTab(int index);
  void refreshDetails();
  void fitDetailArea();
  void applyColumnRights();
  QLineEdit* activePartyBox() const;
  accounts::DocumentSearch documentSearch() const;
  bool expenseShown() const;
  bool paymentsOn() const;

  const accounts::PartyAccountsSide& side_;
  QList<MemberTab> tabs_;  // by tab index; the first is this frame's
  accounts::DocFilter docFilter_ = accounts::DocFilter::All;
};
