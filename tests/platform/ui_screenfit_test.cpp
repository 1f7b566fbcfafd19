#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/baseform.h"
#include "platform/ui/recorddialog.h"
#include "platform/ui/screenfit.h"

namespace {

TEST(ScreenFit, AWindowIsBoundedToTheAreaAndCentredWhenItSticksOut) {
  const QRect area(0, 0, 1024, 740);  // 1024×768 less a task bar
  struct Case {
    QRect frame, fitted;
  };
  const Case cases[] = {
      {{100, 50, 400, 300}, {100, 50, 400, 300}},    // inside: left where it is
      {{0, 0, 1024, 740}, {0, 0, 1024, 740}},        // exactly the area
      {{800, 600, 400, 300}, {312, 220, 400, 300}},  // sticks out: centred, same size
      {{-40, 0, 400, 300}, {312, 220, 400, 300}},
      {{0, 0, 960, 790}, {0, 0, 960, 740}},  // too high: as high as the area
      {{0, 0, 1920, 1080}, {0, 0, 1024, 740}},
  };
  for (const Case& c : cases) EXPECT_EQ(qui::fitIntoArea(c.frame, area), c.fitted) << c.frame.x() << "," << c.frame.y();
  // An area that does not begin at the origin (a task bar at the top or a second screen).
  EXPECT_EQ(qui::fitIntoArea({0, 0, 2000, 300}, {1024, 28, 1280, 996}), QRect(1024, 376, 1280, 300));
}

// A form of many fields above its buttons: taller than any screen.
class TallForm : public qui::BaseForm {
 public:
  explicit TallForm(bool scrollFields) {
    auto* layout = new QVBoxLayout(this);
    fields = new QWidget(this);
    fields->setObjectName("fields");
    auto* rows = new QFormLayout(fields);
    for (int i = 0; i < 60; ++i) {
      auto* e = new QLineEdit(fields);
      e->setObjectName(QStringLiteral("t%1").arg(i));
      rows->addRow(QStringLiteral("第%1项：").arg(i + 1), e);
    }
    layout->addWidget(fields, 1);
    ok = new QPushButton("确定(F5)", this);
    ok->setObjectName("btnOK");
    layout->addWidget(ok);
    if (scrollFields) setScrollingPart(fields);
  }
  QWidget* fields;
  QPushButton* ok;
};

QRect available(const QWidget& w) { return w.screen()->availableGeometry(); }
QRect onScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

TEST(ScreenFit, ATallFormOpensInsideTheScreenWithItsButtonsInView) {
  for (const bool scrollFields : {true, false}) {
    TallForm form(scrollFields);
    ASSERT_GT(form.sizeHint().height(), available(form).height());
    form.show();
    EXPECT_TRUE(available(form).contains(form.frameGeometry())) << scrollFields;
    // With its fields scrolling the buttons are in view; a form that named no part scrolls whole.
    if (scrollFields) EXPECT_TRUE(available(form).contains(onScreen(*form.ok)));
    // The fields scroll; every one is still found by its name.
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(form.control<QLineEdit>("t59"));
    EXPECT_EQ(area->isAncestorOf(form.ok), !scrollFields);

    // The focus moving to a field below the view scrolls it into view.
    form.activateWindow();
    form.control<QLineEdit>("t59")->setFocus();
    QApplication::processEvents();
    EXPECT_GT(area->verticalScrollBar()->value(), 0);

    // Tab goes from the last field to the button and on round to the first field: the area
    // round the fields is no stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ok) << scrollFields;
    QTest::keyClick(form.ok, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.control<QLineEdit>("t0")) << scrollFields;
    form.close();
  }
}

TEST(ScreenFit, ASmallFormKeepsItsSizeAndScrollsNothing) {
  qui::BaseForm form;
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(new QLineEdit(&form));
  form.resize(300, 120);
  form.show();
  EXPECT_EQ(form.size(), QSize(300, 120));
  EXPECT_FALSE(form.findChild<QScrollArea*>());
  EXPECT_TRUE(available(form).contains(form.frameGeometry()));
}

class LongRecord : public qui::RecordDialog {
 public:
  LongRecord() : RecordDialog("商品信息") {
    for (int i = 0; i < 50; ++i)
      addField(QStringLiteral("第%1项：").arg(i + 1), new QLineEdit, QStringLiteral("t%1").arg(i));
  }
  bool saveValue() override { return true; }
};

TEST(ScreenFit, ARecordDialogScrollsItsFieldsAndKeepsItsButtons) {
  LongRecord dialog;
  dialog.show();
  EXPECT_TRUE(available(dialog).contains(dialog.frameGeometry()));
  EXPECT_TRUE(available(dialog).contains(onScreen(*dialog.okButton())));
  EXPECT_TRUE(available(dialog).contains(onScreen(*dialog.cancelButton())));
  EXPECT_TRUE(dialog.control<QLineEdit>("t49"));
}

}  // namespace

namespace {

// A form of one grid of `columns` columns 100 pixels wide, sized smaller than them.
class GridForm : public qui::BaseForm {
 public:
  explicit GridForm(int columns) {
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(3, columns, this);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, 100);
    layout->addWidget(grid);
    resize(400, 300);
  }
  QTableWidget* grid;
};

TEST(ScreenFit, AFormGrowsToShowItsGridsColumnsAsFarAsTheScreenAllows) {
  GridForm few(5);
  few.show();
  EXPECT_EQ(qui::hiddenContent(few.grid), QSize(0, 0));
  EXPECT_LT(few.frameGeometry().width(), available(few).width());

  GridForm many(20);  // 2000 pixels of columns: wider than the screen
  many.show();
  EXPECT_EQ(many.frameGeometry().width(), available(many).width());
  EXPECT_TRUE(available(many).contains(many.frameGeometry()));
  EXPECT_GT(qui::hiddenContent(many.grid).width(), 0);  // what the screen cannot hold scrolls
}

TEST(ScreenFit, APageTurnedToLaterGrowsTheFormForItsGrid) {
  qui::BaseForm form;
  auto* tabs = new QTabWidget(&form);
  auto* narrow = new QTableWidget(3, 2, tabs);
  auto* wide = new QTableWidget(3, 6, tabs);
  for (int c = 0; c < 6; ++c) wide->setColumnWidth(c, 100);
  tabs->addTab(narrow, "一");
  tabs->addTab(wide, "二");
  (new QVBoxLayout(&form))->addWidget(tabs);
  form.resize(300, 300);
  form.show();
  const int opened = form.width();
  tabs->setCurrentIndex(1);
  EXPECT_GT(form.width(), opened);
  EXPECT_EQ(qui::hiddenContent(wide), QSize(0, 0));
}

TEST(ScreenFit, AFormSizedSmallerThanItsFieldsOpensAsLargeAsTheyNeed) {
  qui::BaseForm form;
  auto* rows = new QFormLayout(&form);
  rows->addRow("单个商品毛利超过：", new QLabel("元开始提成 (例如,输入5表示提成5%)"));
  rows->addRow("联系地址：", new QLineEdit);
  form.resize(120, 40);
  form.show();
  EXPECT_GE(form.width(), form.sizeHint().width());
  EXPECT_GE(form.height(), form.sizeHint().height());
}

TEST(ScreenFit, AFormThatFillsTheScreenTakesItsFreeAreaFrameAndAll) {
  qui::BaseForm form;
  (new QVBoxLayout(&form))->addWidget(new QLineEdit(&form));
  form.setFillsScreen(true);
  form.resize(300, 120);
  form.show();
  QApplication::processEvents();  // the window system maximises it
  EXPECT_TRUE(form.isMaximized());
  EXPECT_EQ(form.frameGeometry(), available(form));
}

}  // namespace
