#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/layouthint.h"
#include "core/schema/schema.h"
#include "core/skin.h"
#include "platform/os/programdir.h"
#include "tests/support/programfolder.h"

namespace {

QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program folder gets the skins the build lays beside the test program.
class SkinTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const QDir shipped(QCoreApplication::applicationDirPath() + "/skinfiles");
    QDir().mkpath(skinDir());
    for (const QString& f : shipped.entryList({"*.qss"}, QDir::Files))
      QFile::copy(shipped.filePath(f), skinDir() + f);
    createSkinTable();
    savedSheet_ = qApp->styleSheet();
    curOperatorName = "张三";
  }
  void TearDown() override {
    qApp->setStyleSheet(savedSheet_);
    curOperatorName.clear();
    ProgramFolderTest::TearDown();
  }
  static QString skinDir() { return qos::programSubDir("skinfiles"); }
  static QString storedSkin(const QString& op) {
    return queryValue("select skin_name from jxc_skin where a_name=:a", {{"a", op}});
  }
  static int rowsOf(const QString& op) {
    return queryValue("select count(*) from jxc_skin where a_name=:a", {{"a", op}}).toInt();
  }
  QString savedSheet_;
};

TEST_F(SkinTest, EveryOfferedSkinResolvesToAShippedStyleSheet) {
  ASSERT_EQ(skinNames().size(), 50);
  EXPECT_TRUE(skinNames().contains(defaultSkinName));
  for (const QString& name : skinNames()) {
    const QString path = skinFilePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    EXPECT_FALSE(readFile(path).isEmpty()) << name.toStdString();
  }
  // A sheet the shop put under the skin's own name wins; names that leave the folder don't resolve.
  QFile own(skinDir() + "Coffee.qss");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("QWidget { color: brown; }");
  own.close();
  EXPECT_EQ(skinFilePath("Coffee"), skinDir() + "Coffee.qss");
  for (const QString& bad : {"../Coffee", "..", "a/b", "c:\\x", "", "NoSuchSkin"})
    EXPECT_TRUE(skinFilePath(bad).isEmpty()) << bad.toStdString();
}

TEST_F(SkinTest, NewOperatorGetsTheDefaultSkinStoredAndApplied) {
  skinForm().setAdminSkin();
  EXPECT_EQ(storedSkin("张三"), "iMaginary");
  EXPECT_EQ(appliedSkinName(), "iMaginary");
  EXPECT_EQ(qApp->styleSheet(), readFile(skinFilePath("iMaginary")));
  skinForm().setAdminSkin();
  EXPECT_EQ(rowsOf("张三"), 1);

  execSql("update jxc_skin set skin_name='Black' where a_name=:a", {{"a", "张三"}});
  skinForm().setAdminSkin();
  EXPECT_EQ(qApp->styleSheet(), readFile(skinFilePath("Black")));
  EXPECT_NE(readFile(skinFilePath("Black")), readFile(skinFilePath("iMaginary")));
}

TEST_F(SkinTest, ChooserPreviewsAtOnceAndStoresOnlyWhenConfirmed) {
  execSql("insert into jxc_skin (skin_name, a_name) values ('Black', :a)", {{"a", "张三"}});
  TF_Skin dialog;
  dialog.show();
  EXPECT_EQ(dialog.comSkin->currentText(), "Black");
  EXPECT_EQ(appliedSkinName(), "Black");

  dialog.comSkin->setCurrentIndex(dialog.comSkin->findText("Coffee"));
  EXPECT_EQ(appliedSkinName(), "Coffee");
  dialog.reject();
  EXPECT_EQ(appliedSkinName(), "Coffee");  // the preview stays for the run
  EXPECT_EQ(storedSkin("张三"), "Black");

  dialog.show();
  EXPECT_EQ(dialog.comSkin->currentText(), "Black");
  dialog.comSkin->setCurrentIndex(dialog.comSkin->findText("Blue"));
  QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(storedSkin("张三"), "Blue");
  EXPECT_EQ(rowsOf("张三"), 1);
}

TEST_F(SkinTest, SkinOutsideTheListIsAppliedFromItsFileAndAMissingOneKeepsTheLook) {
  QFile own(skinDir() + "ShopLook.qss");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("QWidget { color: #123456; }");
  own.close();
  execSql("insert into jxc_skin (skin_name, a_name) values ('ShopLook', :a)", {{"a", "张三"}});
  TF_Skin dialog;
  dialog.show();
  EXPECT_EQ(dialog.comSkin->currentIndex(), -1);
  dialog.setAdminSkin();
  EXPECT_EQ(qApp->styleSheet(), "QWidget { color: #123456; }");

  EXPECT_THROW(dialog.ChangeSkin("NoSuchSkin"), std::runtime_error);
  EXPECT_THROW(dialog.ChangeSkin("../skinfiles/ShopLook"), std::runtime_error);
  EXPECT_EQ(qApp->styleSheet(), "QWidget { color: #123456; }");
  EXPECT_EQ(appliedSkinName(), "ShopLook");
}

TEST(LayoutHintTest, ConfirmingSetsTheFlagAndLeavingClearsIt) {
  TF_GridMsg dialog;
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
  gridMsgOk.clear();
}

}  // namespace
