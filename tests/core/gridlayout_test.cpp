/*
 * Saves a table view's column order, widths and hidden columns under a layout name and checks what
 * loading them does to another view. DesignedList gives each view the same designed start, so a
 * difference after loadGridLayout comes from the saved file. Saving and loading both clear the
 * global gridMsgOk. The scripted prompts and dialog runner must exist before the call that opens a
 * box or dialog.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "core/datamodule.h"
#include "coreui/gridlayout.h"
#include "coreui/gridmsg.h"
#include "platform/os/programdir.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

namespace {

// A list of four columns as a form designs it.
struct DesignedList {
  // Declared before the view, so it is destroyed after the view that shows it.
  QStandardItemModel model{2, 4};
  QTableView view;
  DesignedList() {
    model.setHorizontalHeaderLabels({"g_sn", "g_name", "g_sj", "g_kc"});
    view.setModel(&model);
    // Switched on so that the cases can see whether a call turned it off: loading a saved layout
    // does, a missing file doesn't.
    view.horizontalHeader()->setStretchLastSection(true);
  }
  QStringList visualOrder() const {
    QStringList names;
    const QHeaderView* h = view.horizontalHeader();
    for (int v = 0; v < h->count(); ++v) names << model.horizontalHeaderItem(h->logicalIndex(v))->text();
    return names;
  }
};

class GridLayoutTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    // The flag is global and would otherwise carry over into the next case.
    gridMsgOk.clear();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(GridLayoutTest, SavedLayoutComesBackInAFreshView) {
  ScriptedPrompts prompts;
  DesignedList arranged;
  arranged.view.horizontalHeader()->moveSection(2, 0);  // g_sj first
  // Width and hiding go by the model's column, not the place on screen: 1 is still g_name after
  // the move.
  arranged.view.setColumnWidth(1, 177);
  arranged.view.setColumnHidden(3, true);
  gridMsgOk = "1";
  saveGridLayout("spxxgl", &arranged.view);
  EXPECT_TRUE(QFile::exists(qos::dataSubDir("Layout") + "spxxgl.ini"));
  EXPECT_TRUE(prompts.anyContains("布局调整成功！"));
  EXPECT_EQ(prompts.shown().last().title, "系统提示");
  EXPECT_EQ(gridMsgOk, "");

  DesignedList fresh;
  gridMsgOk = "1";
  loadGridLayout("spxxgl", &fresh.view);
  EXPECT_EQ(gridMsgOk, "");
  EXPECT_EQ(fresh.visualOrder(), (QStringList{"g_sj", "g_sn", "g_name", "g_kc"}));
  EXPECT_EQ(fresh.view.columnWidth(1), 177);
  EXPECT_TRUE(fresh.view.isColumnHidden(3));
  EXPECT_FALSE(fresh.view.isColumnHidden(0));
  EXPECT_FALSE(fresh.view.horizontalHeader()->stretchLastSection());

  // Saved again with other columns: the file is replaced, unknown columns keep their place.
  QStandardItemModel other(1, 2);
  other.setHorizontalHeaderLabels({"g_kc", "g_new"});
  QTableView otherView;
  otherView.setModel(&other);
  saveGridLayout("spxxgl", &otherView);
  DesignedList again;
  loadGridLayout("spxxgl", &again.view);
  // g_kc was saved first and comes to the front, g_new matches no column here and is passed over,
  // and the other three follow in their designed order.
  EXPECT_EQ(again.visualOrder(), (QStringList{"g_kc", "g_sn", "g_name", "g_sj"}));
  // The first save had hidden g_kc; nothing of that file is left after the second.
  EXPECT_FALSE(again.view.isColumnHidden(3));
}

TEST_F(GridLayoutTest, AMissingFileOrAnUnsafeNameChangesNothing) {
  DesignedList list;
  loadGridLayout("kccx", &list.view);
  EXPECT_EQ(list.visualOrder(), (QStringList{"g_sn", "g_name", "g_sj", "g_kc"}));
  EXPECT_TRUE(list.view.horizontalHeader()->stretchLastSection());
  for (const char* name : {"../escape", "a/b", "", "x.ini"}) {
    EXPECT_THROW(saveGridLayout(name, &list.view), GridLayoutError) << name;
    EXPECT_EQ(gridLayoutPath(name), "") << name;
  }
  EXPECT_FALSE(QFile::exists(programDir() + "/escape.ini"));
}

TEST_F(GridLayoutTest, LayoutModeWithoutConfirmationNeverArmsTheSave) {
  ScriptedModalRunner runner;
  DesignedList list;
  // One rejection for each of the two enterLayoutMode calls below.
  runner.expect([](QDialog& d) { d.reject(); }).expect([](QDialog& d) { d.reject(); });
  enterLayoutMode(&list.view);
  EXPECT_EQ(gridMsgOk, "");
  enterLayoutMode(&list.view);
  EXPECT_EQ(gridMsgOk, "");
  EXPECT_EQ(runner.dialogsRun(), (QStringList{"TF_GridMsg", "TF_GridMsg"}));
  EXPECT_FALSE(list.view.horizontalHeader()->stretchLastSection());
}

}  // namespace
