#pragma once
// The pending tab of a document form: the search, the list of pending documents with the
// lines of the selected one, and its commands. The frame lays it out and wires export and
// list print; the member fills the list, the lines and the commands through the hooks.
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

namespace docs {

class DocumentService;
struct DocumentKind;

// What a kind's pending tab reads and writes beyond the frame's: its list and line
// statements, the recompute of a document's amounts from its lines, its header edit, view
// and follow-ups of a deletion. The frame runs every command that writes in one transaction
// with the kind's recompute.
// What the pending list is searched by.
struct PendingSearch {
  QString documentKey;  // number, warehouse or note contains it; empty: every document
  QString partyKey;     // the party's name, short code or key contains it; empty: every party
  bool descending = false;  // "倒序": newest first
};

struct PendingHooks {
  // Opens Q_Shdj on the pending documents matching the search.
  std::function<void(const PendingSearch& search)> openList;
  // Opens Q_Shsp on the lines of the document.
  std::function<void(const QString& docNo)> openLines;
  // Recomputes the document's amounts from its lines (inside the caller's transaction).
  std::function<void(const QString& docNo)> recompute;
  // The header edit; returns the number the document ends under, empty when nothing was saved.
  std::function<QString(const QString& docNo)> editHeader;
  // Previews the saved document.
  std::function<void(const QString& docNo)> view;
  // After the document was deleted, inside its transaction (a contract made for it).
  std::function<void(const QString& docNo)> afterDelete;
  QString checkDialog;  // the audit confirmation: "TF_Cgjh_Check"
};

class PendingTab : public QWidget {
  Q_OBJECT
 public:
  explicit PendingTab(const QString& listTitle, QWidget* parent = nullptr);

  // The member's search (F2, "查询(F2)") and the load of the selected document's lines; set
  // by bind() to the frame's own when the kind gives PendingHooks.
  std::function<void()> search;
  std::function<void()> showSelectedLines;

  // Runs the tab's commands for the kind through its service and hooks.
  void bind(DocumentService& service, const DocumentKind& kind, PendingHooks hooks);

  // The document of the list's current row, else empty.
  QString selectedNumber() const;
  void addGoods();        // "新增商品"
  void modifyLine();      // "修改商品"
  void deleteLine();      // "删除商品"
  void deleteDocument();  // "删除单据"
  void auditSelected();   // "单据审核(&W)"
  void auditAll();        // "审核全部"
  void editHeader();      // "更改日期"
  void viewSelected();    // "查看单据"
  // Recomputes the selected document from its lines and reopens the list on it.
  void updateCheckShdjYfje();

  QLineEdit* tGhsName = nullptr;  // the party typed (made by bind); hidden when the kind has none
  QComboBox* comSort = nullptr;   // "顺序" / "倒序" (made by bind)
  QLineEdit* tchkKey;
  QPushButton* btnSearch;
  qui::DataGrid* cxGrid21;  // pending documents
  QLabel* LabelDjhCaption;  // "单据编号：" unless a member names what LabelDjh shows otherwise
  QLabel* LabelDjh;
  qui::DataGrid* cxGrid22;  // lines of the selected one
  QPushButton* btnAdd;
  QPushButton* btnTab2Modi;
  QPushButton* btnDele;
  QPushButton* btn_Chakan2;
  QPushButton* btn_Dele2;
  QPushButton* btn_Check;
  QPushButton* btn_Date;
  QPushButton* btn_Export2;
  QPushButton* btn_Prin;
  QPushButton* btn_Exit2;

  void runSearch();

  // Adds a command of the member's own to the command row, before "导出", "打印" and "退出".
  QPushButton* addCommand(const QString& name, const QString& caption);

 private:
  void reopenOn(const QString& docNo);
  PendingSearch currentSearch() const;
  void showLines();
  int selectedRow() const;
  QString selectedValue(const QString& column) const;

  QString listTitle_;
  QHBoxLayout* searchRow_ = nullptr;
  QHBoxLayout* commandRow_ = nullptr;
  QList<std::pair<QAction*, QPushButton*>> lineMenu_;  // the line grid's menu and its buttons
  DocumentService* service_ = nullptr;
  const DocumentKind* kind_ = nullptr;
  PendingHooks hooks_;
};

}  // namespace docs
