/*
 * Draws real widgets under each offered skin and compares their pixels and sizes, then follows an
 * operator's stored skin from the jxc_skin table to the application's style sheet and the chooser
 * dialog. The fixture copies the sheets into the program folder and makes the table, so a test can
 * add, replace or remove a sheet there. Picking a name in the dialog applies it at once, while the
 * OK button also stores it for curOperatorName; setAdminSkin goes the other way, from the stored
 * name to the applied sheet. Style sheet, font and operator name are shared by the whole process
 * and have to be put back.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/schema.h"
#include "coreui/gridmsg.h"
#include "coreui/programstart.h"
#include "coreui/skin.h"
#include "platform/os/programdir.h"
#include "platform/ui/baseform.h"
#include "tests/support/programfolder.h"

namespace {

// A file that can't be opened reads as an empty text, which the first test rejects for the offered
// looks.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program folder gets the skins the build lays beside the test program.
class SkinTest : public ProgramFolderTest {
 protected:
  // The base class goes first because skinDir() lies in the program folder it prepares. The
  // application's sheet is saved before any test changes it, and the operator name is the key
  // under which the skin is stored.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const QDir shipped(QCoreApplication::applicationDirPath() + "/skinfiles");
    QDir().mkpath(skinDir());
    for (const QString& f : shipped.entryList({"*.qss", "*.png"}, QDir::Files))
      QFile::copy(shipped.filePath(f), skinDir() + f);
    createSkinTable();
    savedSheet_ = qApp->styleSheet();
    curOperatorName = "张三";
  }
  // Undoes the process-wide changes before the base class takes down its own part.
  void TearDown() override {
    qApp->setStyleSheet(savedSheet_);
    curOperatorName.clear();
    ProgramFolderTest::TearDown();
  }
  static QString skinDir() { return qos::shippedSubDir("skinfiles"); }
  static QString storedSkin(const QString& op) {
    return queryValue("select skin_name from jxc_skin where a_name=:a", {{"a", op}});
  }
  // Tells an updated row from an added one: storing a skin again must leave the operator with one
  // row.
  static int rowsOf(const QString& op) {
    return queryValue("select count(*) from jxc_skin where a_name=:a", {{"a", op}}).toInt();
  }
  QString savedSheet_;
};

TEST_F(SkinTest, EachShippedLookIsOfferedOnceAndOldNamesMapToTheNearest) {
  ASSERT_EQ(skinNames(), QStringList({"浅色", "蓝色", "深色", "暖色"}));
  EXPECT_EQ(defaultSkinName, "浅色");
  // A set drops equal texts, so four entries mean that no two looks share a sheet.
  QSet<QString> sheets;
  for (const QString& name : skinNames()) {
    const QString sheet = readFile(skinFilePath(name));
    EXPECT_FALSE(sheet.isEmpty()) << name.toStdString();
    sheets.insert(sheet);
  }
  EXPECT_EQ(sheets.size(), 4) << "every offered name is a look of its own";

  struct Stored {
    const char* name;
    const char* look;
  };
  const Stored stored[] = {{"iMaginary", "浅色"}, {"Black", "深色"},      {"office2010blue", "蓝色"},
                           {"Coffee", "暖色"},    {" 深色 ", "深色"},     {"MyNightLook", "深色"},
                           {"SeaBreeze", "蓝色"}, {"NoSuchSkin", "浅色"}, {"", "浅色"}};
  for (const Stored& s : stored) {
    EXPECT_EQ(nearestSkinName(QString::fromUtf8(s.name)), QString::fromUtf8(s.look)) << s.name;
    // The empty name is left out: nearestSkinName gives it the default look, while skinFilePath
    // gives it no path, as the list of bad names below expects.
    if (*s.name) EXPECT_EQ(skinFilePath(QString::fromUtf8(s.name)), skinFilePath(QString::fromUtf8(s.look))) << s.name;
  }

  // A sheet the shop put under an old name wins; names that leave the folder don't resolve.
  QFile own(skinDir() + "Coffee.qss");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("QWidget { color: brown; }");
  own.close();
  // Until this file existed, "Coffee" led to the sheet of its nearest look; the shop's file now
  // takes precedence.
  EXPECT_EQ(skinFilePath("Coffee"), skinDir() + "Coffee.qss");
  for (const char* bad : {"../Coffee", "..", "a/b", "c:\\x", ""})
    EXPECT_TRUE(skinFilePath(QString::fromUtf8(bad)).isEmpty()) << bad;
}

// How a widget is drawn under the sheet now applied.
QImage drawn(QWidget& w) {
  // Polishing applies the sheet first, because its padding and font go into the size hint. The
  // widget need not be shown for grab() to draw it.
  w.ensurePolished();
  w.resize(w.sizeHint());
  return w.grab().toImage();
}

TEST_F(SkinTest, EveryLookDrawsCheckBoxesDisabledTextAndFocusApart) {
  for (const QString& name : skinNames()) {
    skinForm().ChangeSkin(name);
    QWidget host;
    // The three boxes carry the same text, so a difference between their images comes from their
    // state.
    auto* off = new QCheckBox("已审核", &host);
    auto* on = new QCheckBox("已审核", &host);
    on->setChecked(true);
    auto* disabled = new QCheckBox("已审核", &host);
    disabled->setEnabled(false);
    const QImage offImage = drawn(*off), onImage = drawn(*on), disabledImage = drawn(*disabled);
    EXPECT_NE(offImage, onImage) << name.toStdString() << ": a ticked box looks like an empty one";
    EXPECT_NE(offImage, disabledImage) << name.toStdString() << ": a disabled box looks enabled";
    // The empty box is drawn: its frame differs from the background beside it.
    const QColor background = offImage.pixelColor(offImage.width() - 1, offImage.height() / 2);
    // Walks the middle row over the first 20 pixels and compares with the rightmost pixel of that
    // row; one differing pixel is enough.
    bool frameSeen = false;
    for (int x = 0; x < 20 && x < offImage.width(); ++x)
      frameSeen = frameSeen || offImage.pixelColor(x, offImage.height() / 2) != background;
    EXPECT_TRUE(frameSeen) << name.toStdString() << ": the empty box is invisible";

    QPushButton button("确定(F5)", &host);
    // Drawn before the window is shown and the button focused, as the picture to compare with.
    const QImage plain = drawn(button);
    button.setAttribute(Qt::WA_KeyboardFocusChange);
    host.show();
    button.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Focus depends on the window becoming active, which not every platform plugin grants, so the
    // drawing is compared only when the button has it.
    if (button.hasFocus()) EXPECT_NE(drawn(button), plain) << name.toStdString() << ": focus is not shown";
    host.close();
  }
}

// A spin box (the stock cost statistics' year and month) shows its two arrows in every look.
TEST_F(SkinTest, EveryLookDrawsASpinBoxsArrows) {
  const QColor arrow(0x5f, 0x66, 0x70);
  // Searches the 16 rightmost columns between two rows. The channel differences are added up and
  // must stay below 30, which allows for smoothed edges: a pixel 5 off in red, green and blue sums
  // to 15 and counts, one 10 off in each sums to 30 and does not.
  const auto arrowIn = [&](const QImage& image, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = image.width() - 16; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - arrow.red()) + std::abs(c.green() - arrow.green()) + std::abs(c.blue() - arrow.blue()) <
            30)
          return true;
      }
    return false;
  };
  for (const QString& name : skinNames()) {
    skinForm().ChangeSkin(name);
    QSpinBox box;
    box.setRange(1, 12);
    // Inside the range rather than at an end, so both arrows are enabled when drawn.
    box.setValue(6);
    const QImage image = drawn(box);
    EXPECT_TRUE(arrowIn(image, 0, image.height() / 2)) << name.toStdString() << ": no up arrow";
    EXPECT_TRUE(arrowIn(image, image.height() / 2, image.height())) << name.toStdString() << ": no down arrow";
  }
}

TEST_F(SkinTest, EveryLookShowsADatePickersCalendarWhole) {
  for (const QString& name : skinNames()) {
    skinForm().ChangeSkin(name);
    QCalendarWidget calendar;
    calendar.resize(calendar.sizeHint());
    // Shown and its events processed first, since the table gets its final row heights from the
    // layout.
    calendar.show();
    QApplication::processEvents();
    auto* days = calendar.findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The week-day row and six weeks, none cut at the bottom.
    EXPECT_GE(days->viewport()->height(), days->verticalHeader()->length()) << name.toStdString();
    // Section 0 is the week-day row, 1 the first week and 6 the last; the last must not be
    // squeezed below the first.
    EXPECT_GE(days->verticalHeader()->sectionSize(6), days->verticalHeader()->sectionSize(1)) << name.toStdString();
  }
}

// A drop-down opened on a box of a framed panel of fields that holds the focus, as a click or a
// key leaves it, shows all its items, in the programs' font.
TEST_F(SkinTest, EveryLookOpensADropDownAsTallAsItsItems) {
  // The font is the application's, so it is kept here and put back at the end.
  const QFont saved = QApplication::font();
  setProgramFont();
  for (const QString& name : skinNames()) {
    skinForm().ChangeSkin(name);
    qui::BaseForm form;
    auto* box = new QComboBox(&form);
    box->addItems({"", "A级供货商", "B级供货商", "C级供货商"});
    // Made without a parent; adding it to the form's layout hands it to the form, which deletes it
    // at the end of the round.
    auto* group = new QGroupBox("供货商信息");
    (new QFormLayout(group))->addRow("供货商类型：", box);
    (new QVBoxLayout(&form))->addWidget(group);
    form.show();
    form.activateWindow();
    // The box can take the focus only in an active window, and the drop-down is to be opened from
    // a focused box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->showPopup();
    QApplication::processEvents();
    const QAbstractItemView* view = box->view();
    int rows = 0;
    // Adds up the heights the four items ask for, the empty one included; the view must be at
    // least that tall.
    for (int row = 0; row < box->count(); ++row) rows += view->sizeHintForRow(row);
    EXPECT_GE(view->viewport()->height(), rows) << name.toStdString();
    box->hidePopup();
  }
  QApplication::setFont(saved);
}

TEST_F(SkinTest, NewOperatorGetsTheDefaultSkinStoredAndApplied) {
  skinForm().setAdminSkin();
  EXPECT_EQ(storedSkin("张三"), "浅色");
  EXPECT_EQ(appliedSkinName(), "浅色");
  // Compares the beginning only, so more rules may follow the skin file's text.
  EXPECT_TRUE(qApp->styleSheet().startsWith(readFile(skinFilePath("浅色"))));
  skinForm().setAdminSkin();
  EXPECT_EQ(rowsOf("张三"), 1);

  // A name stored by an earlier version keeps working: drawn with its nearest look.
  execSql("update jxc_skin set skin_name='Black' where a_name=:a", {{"a", "张三"}});
  skinForm().setAdminSkin();
  EXPECT_TRUE(qApp->styleSheet().startsWith(readFile(skinFilePath("深色"))));
  // Shows that the check above can tell the dark look from the default one.
  EXPECT_NE(readFile(skinFilePath("深色")), readFile(skinFilePath("浅色")));
}

TEST_F(SkinTest, ChooserPreviewsAtOnceAndStoresOnlyWhenConfirmed) {
  execSql("insert into jxc_skin (skin_name, a_name) values ('Black', :a)", {{"a", "张三"}});
  TF_Skin dialog;
  dialog.show();
  EXPECT_EQ(dialog.comSkin->count(), 4);
  EXPECT_EQ(dialog.comSkin->currentText(), "深色");  // the old name shows as its look
  EXPECT_EQ(appliedSkinName(), "深色");

  dialog.comSkin->setCurrentIndex(dialog.comSkin->findText("暖色"));
  EXPECT_EQ(appliedSkinName(), "暖色");
  dialog.reject();
  EXPECT_EQ(appliedSkinName(), "暖色");  // the preview stays for the run
  EXPECT_EQ(storedSkin("张三"), "Black");

  // The choice comes from the stored "Black" again, not from the warm look still applied after the
  // rejected preview.
  dialog.show();
  EXPECT_EQ(dialog.comSkin->currentText(), "深色");
  dialog.comSkin->setCurrentIndex(dialog.comSkin->findText("蓝色"));
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(storedSkin("张三"), "蓝色");
  EXPECT_EQ(rowsOf("张三"), 1);
}

TEST_F(SkinTest, AShopsOwnSheetIsAppliedFromItsFileAndAMissingOneKeepsTheLook) {
  QFile own(skinDir() + "ShopLook.qss");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("QWidget { color: #123456; }");
  own.close();
  execSql("insert into jxc_skin (skin_name, a_name) values ('ShopLook', :a)", {{"a", "张三"}});
  TF_Skin dialog;
  dialog.show();
  // The shop's own name is not among the four offered, so nothing is selected.
  EXPECT_EQ(dialog.comSkin->currentIndex(), -1);
  dialog.setAdminSkin();
  EXPECT_TRUE(qApp->styleSheet().startsWith("QWidget { color: #123456; }"));

  // Refused although the path would lead to the file just written: a name must stay within the
  // folder.
  EXPECT_THROW(dialog.ChangeSkin("../skinfiles/ShopLook"), std::runtime_error);
  // The sheet behind the blue look. With it gone the change throws, and the sheet and name applied
  // before stay in force.
  QFile::remove(skinDir() + "harbour.qss");
  EXPECT_THROW(dialog.ChangeSkin("蓝色"), std::runtime_error);
  EXPECT_TRUE(qApp->styleSheet().startsWith("QWidget { color: #123456; }"));
  EXPECT_EQ(appliedSkinName(), "ShopLook");
}

TEST(LayoutHintTest, ConfirmingSetsTheFlagAndLeavingClearsIt) {
  TF_GridMsg dialog;
  // Set beforehand, so that an empty flag afterwards shows that opening the dialog clears it.
  // Escape leaves it empty, F5 sets it.
  gridMsgOk = "1";
  dialog.show();
  EXPECT_TRUE(gridMsgOk.isEmpty());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(gridMsgOk.isEmpty());

  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_F5);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gridMsgOk, "1");
  dialog.show();
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_EQ(gridMsgOk, "1");
  // The flag is global and would still be set for the tests that follow.
  gridMsgOk.clear();
}

}  // namespace
