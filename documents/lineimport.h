#pragma once
// Workbook imports of lines into the document being entered (a receipt, a sale, a stocktaking
// sheet): each row of the first sheet (below its caption row) staged in the operator's rows
// of jxc_tempspxf with a verdict (ts_dzl 0 correct, 1 doubtful, 2 refused, ts_note why), and
// the rows that may be imported written as lines through the entry state; and one two-step
// wizard ("第一步：准备导入数据", "选择要导入的 商品") over the kind. What differs between kinds is
// a LineImportKind: where the cells stand, whether a price is required, what a line holds.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/ui/baseform.h"

class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace qui {
class DataGrid;
}

namespace docs {

class EntryState;

// ts_dzl of a staged row.
enum class RowVerdict { Correct = 0, Doubtful = 1, Refused = 2 };

struct SheetLine {
  QString goodsSn;
  QString goodsName;
  QString price;  // as the cell reads, trimmed
  QString quantity;
};

// A staged row as the import writes it into the entry.
struct StagedImportRow {
  QVariant goodsSn;
  QVariant price;
  QVariant quantity;
  QVariant total;
  QVariant amount;  // ts_je
};

struct LineImportKind {
  // The columns of the sheet (from 0): goods number, goods name, unit price, quantity.
  int goodsColumn = 0;
  int nameColumn = 1;
  int priceColumn = 5;
  int quantityColumn = 6;
  // An empty price, or one of 0 or less, refuses the row.
  bool priceRequired = false;
  // The entry's line of a staged row.
  std::function<QVariantMap(const StagedImportRow&)> line{};
  QString caption{};       // "采购单据导入"
  QString templateFile{};  // under the shipped folder: "模板文件/采购进货单模板.xlsx"
  // A kind whose rows are judged and staged its own way (the stocktaking sheet's count and
  // goods code): the staging row's columns of the row's trimmed cells, ts_dzl holding the
  // verdict and ts_note why; rows staged before in the same reading are visible to it. Unset:
  // the goods, name, price and quantity columns above through judgeSheetLine.
  std::function<QVariantMap(const QStringList& cells)> stageRow{};
  // The explanation of the first step after the line with the template's link; empty: the
  // wizard's own.
  QStringList instructions{};
  QString stagedTitle = QStringLiteral("选择要导入的 商品");
};

// The verdict of one sheet row; storedName is the goods' name in jxc_goods, nullopt when no
// goods has that number. Each later rule overrides the earlier: a different name, no such
// goods, no quantity, a quantity of zero or less, (with priceRequired) no price, a price of
// zero or less, then cells that are no number.
struct LineVerdict {
  RowVerdict verdict;
  QString note;
};
LineVerdict judgeSheetLine(const LineImportKind& kind, const SheetLine& line, const std::optional<QString>& storedName);

// True for the extensions the import reads (.xlsx, .xls, in any case).
bool isWorkbookFile(const QString& path);

struct StagedCount {
  int rowsRead = 0;
  int failed = 0;  // rows with verdict Refused
};

// Replaces the operator's staging rows by the rows of the workbook, in one transaction.
// Throws qexcel::ExcelError when the file is no workbook that can be read.
StagedCount stageWorkbook(const LineImportKind& kind, const QString& path);
// Deletes the operator's staging rows.
void clearStagedRows();
// Writes the operator's staged rows that may be imported as lines of the entry (leaving a
// number other operators' lines hold first), then deletes the operator's staging rows; one
// transaction. Returns the count of lines written.
int importStagedRows(const LineImportKind& kind, EntryState& entry);

// The wizard. The member names the entry it fills and shows the lines afterwards.
class LineImportWizard : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit LineImportWizard(const LineImportKind& kind, QWidget* parent = nullptr);

  void openFile();     // "打开文件(F2)"
  void showStaged();   // "下一步(&N)"
  void backToFirst();  // "上一步(&P)"
  void importRows();   // "导入(F5)"

  std::function<EntryState&()> entry;
  // After the import: the entry's number and lines shown again.
  std::function<void()> imported;

  QStackedWidget* pages;
  QWidget* panel1;
  QWidget* panel2;
  QPushButton* btnTemplate;  // "软件提供的Excel模板"
  QPushButton* btnOpen;
  QPushButton* btnNext;
  QPushButton* btnCancel1;
  QPushButton* btnPrior;
  QPushButton* btnImport;
  QPushButton* btnCancel2;
  qui::DataGrid* cxGrid;

 protected:
  // The first step's explanation, where a member adds lines of its own.
  QVBoxLayout* firstStepLayout() const { return firstStepLayout_; }

  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void buildFirstPanel();
  void buildSecondPanel();
  void openTemplate();

  const LineImportKind& kind_;
  QVBoxLayout* firstStepLayout_ = nullptr;
  int rowsRead_ = 0;
  int failed_ = 0;
};

}  // namespace docs
