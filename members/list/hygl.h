#pragma once
// The member management form TF_Hygl "会员管理", a member of the query frame with four pages:
// the member cards ("会员基本信息") with every member operation behind its buttons and its
// right-click menu, the members' till purchases ("会员消费情况"), their top-ups
// ("会员续费情况") and the coming birthdays ("会员生日提醒"). Each activation shows page 1
// with the bar reset and the members searched anew. Writes go through members/list/memberlist
// and the dialogs' own rules.
#include <optional>

#include "members/list/memberlist.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
namespace qdb {
class QueryModel;
}
namespace queries {
struct QueryView;
}

class TF_Hygl : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Hygl(QWidget* parent = nullptr);

  QTabWidget* cxPage;
  // Page 1.
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDele;
  QPushButton* btnSz;
  QPushButton* btnXf;
  QPushButton* btnGjcx;
  QPushButton* btnDhzp;
  QPushButton* btnImport;
  QPushButton* btnSms;
  QComboBox* comStatus;
  QComboBox* comHyfl;
  QLineEdit* tKey1;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1;
  QMenu* memberMenu;
  QAction* mnuHk;
  QAction* mnuZz;
  QAction* mnuStatus;
  QAction* mnuPwd;
  QAction* mnuXf;
  QAction* mnuPlxf;
  QAction* mnuJf;
  QAction* mnuClearJf;
  QAction* mnuJe;
  QAction* mnuClearJe;
  QAction* mnuModi;
  QAction* mnuDele;
  QAction* mnuMobile;
  QAction* mnuPhoto;
  // Page 2.
  qui::PeriodPicker period2;
  QLineEdit* tKey2;
  QPushButton* btnSearch2;
  qui::DataGrid* cxGrid2;
  // Page 3.
  qui::PeriodPicker period3;
  QLineEdit* tKey3;
  QPushButton* btnSearch3;
  QPushButton* btnView;
  qui::DataGrid* cxGrid3;
  // Page 4.
  QSpinBox* tDays;
  QPushButton* btnSearch4;
  qui::DataGrid* cxGrid4;

  void searchMembers();
  // The bar's search with the advanced query's conditions, for this one search.
  void searchMembers(const std::optional<members::AdvancedSearch>& advanced);
  void searchPurchases();
  void searchTopUps();
  void searchBirthdays();

  void addMember();
  void modifyMember();
  void deleteMember();
  void topUp();
  void batchTopUp();
  // Clears the points (true) or the consumption of every listed member, once confirmed.
  void clearListed(bool points);
  void sendMessages();
  void viewTopUp();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  QWidget* buildMembersPage();
  QWidget* buildPurchasesPage();
  QWidget* buildTopUpsPage();
  QWidget* buildBirthdaysPage();
  QVBoxLayout* pageWithFilters(int page);
  // Ends a page's filter row with its search button.
  QPushButton* endFilters(const QString& searchName, const QString& caption);
  qui::DataGrid* pageGrid(QVBoxLayout* layout, const QString& name, qdb::QueryModel* model,
                          const queries::QueryView& view);
  void buildMemberMenu();
  void enterPage(int index);
  void showPageCommands(int index);
  void printPage();
  bool hasMember() const;
  QString memberText(const QString& column) const;
  // Shows the dialog on the current member and finds the member again after it.
  void onMember(QDialog& dialog);
  // Shows the registered form of another library (the photo viewer); nothing while none is.
  void showPartForm(const QString& formName);
  void findMember(const QString& memberSn);
  QStringList listedMembers() const;
  QString barText() const;

  bool resetting_ = false;
};

QUI_FORM_INSTANCE(TF_Hygl, F_Hygl)
