// The waybill dialog: its refusals, what a new waybill proposes (the shop as the sender, the
// sale's customer as the receiver), the sale's one waybill edited when the sales query opens
// it again, the company added from the dialog, the receivers' panels, and the print of the
// waybill just added even when another workstation adds one meanwhile.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/company.h"
#include "core/sysparams.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "sales/kdddy.h"
#include "sales/kdddypanel.h"
#include "sales/kdddysele.h"
#include "sales/kdgs.h"
#include "sales/xsdjcx.h"
#include "tests/sales/kdshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the waybill dialog from the two places that open it, the waybill list and the sales
// query, and checks the stored row or the printed PDF afterwards. Dialogs that open from a click
// are answered by handlers set beforehand, so the code reads from the inside out: first what
// happens in the dialog, then the click that brings it up. Checks of the database follow once the
// dialog has closed. Handlers for nested dialogs are set inside the handler of the dialog that
// opens them.
class WaybillDialogTest : public WaybillShopTest {
 protected:
  // The dialog as the waybill list's "增加" opens it.
  void addFromList(const std::function<void(TF_Kdddy_Sele&)>& body) {
    drive.command<TF_Kdddy>(u"kdddy"_s, [&](TF_Kdddy& list) {
      drive.next<TF_Kdddy_Sele>(body);
      list.btn_Add->click();
    });
  }
  // The print dialog answered with a PDF file.
  void printTo(const QString& pdf) {
    // The path is captured by value because the handler runs after this function has returned.
    drive.next<QPrintDialog>([pdf](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(pdf);
      dialog.done(QDialog::Accepted);
    });
  }
  QTemporaryDir out;
};

TEST_F(WaybillDialogTest, EachRequiredFieldAndTheCompanyIsRefusedAndNothingIsStored) {
  // A case names either the column to blank or, with a null column, the unchosen company, together
  // with the message expected.
  struct Case {
    const char* column;  // left empty (or blank); none: the company is left unchosen
    QString refusal;
  };
  const Case cases[] = {
      {"kd_jjr", u"寄件人必须填写！"_s},
      {"kd_address", u"寄件地址必须填写！"_s},
      {"kd_tele", u"寄件人联系电话必须填写！"_s},
      {"kd_sjr", u"收件人必须填写！"_s},
      {"kd_address2", u"收件人联系地址必须填写！"_s},
      {"kd_tele2", u"收件人联系电话必须填写！"_s},
      {nullptr, u"请选择快递公司！"_s},
  };
  prompts.strict();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal.toStdString());
    // Every case opens a new dialog, filled in completely before one thing is taken away, so no
    // other refusal can come first.
    addFromList([&](TF_Kdddy_Sele& d) {
      fillRequired(d);
      if (c.column) {
        // Two spaces and not an empty text: a field holding nothing but blanks counts as empty.
        setField(d, QString::fromLatin1(c.column), u"  "_s);
        // A print with a required field empty does nothing, not even a message.
        d.btnPrin->click();
      } else {
        // "增加新公司....." empties the box; the company list closed without a choice leaves it so.
        drive.next<TF_Kdgs>([](TF_Kdgs&) {});
        chooseCompany(d, u"增加新公司....."_s);
        EXPECT_EQ(d.comKdgs->currentIndex(), -1);
      }
      // The message is announced before F5, the key that saves, and verifyDone then checks that it
      // came.
      prompts.expectMessage(c.refusal);
      drive.press(d, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(waybills(), 0);
  }
}

// Saved without a sale; the sender's person, place and postcode stay for the next waybill,
// the receiver does not.
TEST_F(WaybillDialogTest, AFreeWaybillProposesTheShopAsSenderAndKeepsTheSendersPersonForTheNext) {
  // Nothing is typed before these checks, so the values are the dialog's own proposals. The shop's
  // one telephone number serves as both the telephone and the mobile number.
  addFromList([&](TF_Kdddy_Sele& d) {
    EXPECT_EQ(d.comKdgs->currentText(), u"EMS"_s);
    EXPECT_EQ(d.kd_rq->date(), QDate(2025, 3, 4));
    EXPECT_EQ(field(d, u"kd_dwmc"_s), ownCompany().name);
    EXPECT_EQ(field(d, u"kd_address"_s), ownCompany().address);
    EXPECT_EQ(field(d, u"kd_tele"_s), ownCompany().tele);
    EXPECT_EQ(field(d, u"kd_mobile"_s), ownCompany().tele);
    EXPECT_TRUE(field(d, u"kd_sjr"_s).isEmpty());
    fillRequired(d);
    setField(d, u"kd_src"_s, u"长沙"_s);
    setField(d, u"kd_zip"_s, u"410001"_s);
    setField(d, u"kd_dh"_s, u"EMS-1"_s);
    d.kd_zl->setValue(2.5);
    d.kd_je->setValue(18);
    drive.press(d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_EQ(waybills(), 1);
  const QVariantMap saved = waybill(lastWaybillId());
  // The key of EMS, the company proposed and left as it was.
  EXPECT_EQ(saved.value(u"kg_sn"_s).toString(), u"1001"_s);
  EXPECT_EQ(saved.value(u"kd_dh"_s).toString(), u"EMS-1"_s);
  EXPECT_EQ(saved.value(u"kd_rq"_s).toString(), u"2025-03-04"_s);
  EXPECT_DOUBLE_EQ(saved.value(u"kd_zl"_s).toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(saved.value(u"kd_je"_s).toDouble(), 18);
  EXPECT_EQ(saved.value(u"kd_tele2"_s).toString(), u"0731-222"_s);
  // A null and an empty QString compare equal, so this accepts either form of a waybill without a
  // sale.
  EXPECT_EQ(saved.value(u"gl_djh"_s).toString(), QString());
  EXPECT_EQ(saved.value(u"a_name"_s).toString(), u"admin"_s);

  // A second dialog, opened after the first was saved. The person comes from fillRequired, the
  // place and postcode from the lines above; the waybill number and the freight start afresh.
  addFromList([&](TF_Kdddy_Sele& d) {
    EXPECT_EQ(field(d, u"kd_jjr"_s), u"林工"_s);
    EXPECT_EQ(field(d, u"kd_src"_s), u"长沙"_s);
    EXPECT_EQ(field(d, u"kd_zip"_s), u"410001"_s);
    EXPECT_TRUE(field(d, u"kd_sjr"_s).isEmpty());
    EXPECT_TRUE(field(d, u"kd_dh"_s).isEmpty());
    EXPECT_DOUBLE_EQ(d.kd_je->value(), 0);
  });
}

TEST_F(WaybillDialogTest, TheSalesQueryHandsItsSaleOverAndOpensItsWaybillAgain) {
  const QString sale = u"XS25030410001"_s;
  // The sale's ls_yf of 12 is what the dialog must propose as the freight; the amounts of 50
  // differ from it, so a mix-up would show.
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yf, u_sn, a_name, ls_status) "
      "values (:n, :c, '100001', :d, 50, 50, 12, '100001', 'admin', 1)"_s,
      {{u"n"_s, sale}, {u"c"_s, kCustomerC}, {u"d"_s, kToday}});
  // Chooses the sale by its number, opens the dialog from the query and runs the body in it. The
  // two globals checked afterwards must be empty, or the next opening would start with what this
  // one left.
  auto inQuery = [&](const std::function<void(TF_Kdddy_Sele&)>& body) {
    drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [&](TF_Xsdjcx& query) {
      FormDriver::clickRow(*query.tab->cxGrid2, FormDriver::rowOf(*query.tab->cxGrid2, u"gl_djh"_s, sale));
      drive.next<TF_Kdddy_Sele>(body);
      query.btn_Kddy->click();
    });
    EXPECT_TRUE(passValue.isEmpty());
    EXPECT_TRUE(openMode.isEmpty());
  };
  inQuery([&](TF_Kdddy_Sele& d) {
    const QList<std::pair<QString, QString>> proposed{{u"kd_sjr"_s, u"陈先生"_s},     {u"kd_dest"_s, u"省会地区"_s},
                                                      {u"kd_dwmc2"_s, u"C"_s},        {u"kd_address2"_s, u"南城路"_s},
                                                      {u"kd_tele2"_s, u"0731-888"_s}, {u"kd_mobile2"_s, u"0731-888"_s}};
    for (const auto& [column, text] : proposed) EXPECT_EQ(field(d, column), text) << column.toStdString();
    EXPECT_DOUBLE_EQ(d.kd_je->value(), 12);
    // The sender's person is the one required field that neither the sale nor the shop's data
    // supplies.
    setField(d, u"kd_jjr"_s, u"林工"_s);
    d.btnSave->click();
  });
  ASSERT_EQ(waybills(), 1);
  const qint64 id = lastWaybillId();
  EXPECT_EQ(waybill(id).value(u"gl_djh"_s).toString(), sale);

  // The sender's name alone does not prove that the stored waybill was opened, since a new one
  // would propose it too. The proof is below: still one waybill, and the new number under the same
  // id.
  inQuery([&](TF_Kdddy_Sele& d) {
    EXPECT_EQ(field(d, u"kd_jjr"_s), u"林工"_s);
    setField(d, u"kd_dh"_s, u"SF-9"_s);
    d.btnSave->click();
  });
  ASSERT_EQ(waybills(), 1);
  EXPECT_EQ(waybill(id).value(u"kd_dh"_s).toString(), u"SF-9"_s);
  EXPECT_EQ(waybill(id).value(u"gl_djh"_s).toString(), sale);

  csKddy = u"0"_s;  // waybills not in use: the query has no such command
  drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [&](TF_Xsdjcx& query) { EXPECT_FALSE(query.btn_Kddy->isVisible()); });
}

TEST_F(WaybillDialogTest, ACompanyAddedFromTheDialogIsTheOneChosen) {
  addFromList([&](TF_Kdddy_Sele& d) {
    // Set before the company entry is chosen, because choosing it opens the company list. The
    // company just added is the current one there, so btnQd takes it without a click on its row.
    drive.next<TF_Kdgs>([&](TF_Kdgs& companies) {
      drive.next<TF_Kdgs_Add>([&](TF_Kdgs_Add& name) {
        setText(name, "tname", u"极速快递"_s);
        name.okButton()->click();
      });
      click(companies, "btnAdd");
      click(companies, "btnQd");
    });
    chooseCompany(d, u"增加新公司....."_s);
    EXPECT_EQ(d.comKdgs->currentText(), u"极速快递"_s);
    fillRequired(d);
    d.btnSave->click();
  });
  // The next free key after the companies the shop starts with.
  EXPECT_EQ(waybill(lastWaybillId()).value(u"kg_sn"_s).toString(), u"1024"_s);
}

TEST_F(WaybillDialogTest, TheReceiverIsTakenFromThePreviousReceiversOrFromACustomer) {
  // This receiver does not match the typed 周, so the single row found below shows that the panel
  // searches by the text in the field.
  addWaybill({{u"kd_sjr"_s, u"王经理"_s}, {u"kd_dwmc2"_s, u"光明超市"_s}, {u"kd_tele2"_s, u"010-333"_s}});
  addWaybill({{u"kd_sjr"_s, u"周女士"_s},
              {u"kd_dest"_s, u"武汉"_s},
              {u"kd_dwmc2"_s, u"东湖商店"_s},
              {u"kd_address2"_s, u"东湖路"_s},
              {u"kd_tele2"_s, u"027-222"_s},
              {u"kd_mobile2"_s, u"139"_s},
              {u"kd_zip2"_s, u"430000"_s}});
  addFromList([&](TF_Kdddy_Sele& d) {
    FormDriver::focusOn(*d.control<QLineEdit>(u"kd_sjr"_s));
    drive.type(d, u"周"_s);
    d.btnSele->click();
    ASSERT_TRUE(d.RzPanelGhs->isVisible());
    EXPECT_EQ(d.RzPanelGhs->grid->recordCount(), 1);
    // With the panel open, F5 takes the chosen receiver over; it does not save the waybill, and
    // the dialog stays in use.
    drive.press(d, Qt::Key_F5);
    EXPECT_FALSE(d.RzPanelGhs->isVisible());
    const QList<std::pair<QString, QString>> previous{{u"kd_sjr"_s, u"周女士"_s},     {u"kd_dest"_s, u"武汉"_s},
                                                      {u"kd_dwmc2"_s, u"东湖商店"_s}, {u"kd_address2"_s, u"东湖路"_s},
                                                      {u"kd_tele2"_s, u"027-222"_s},  {u"kd_mobile2"_s, u"139"_s},
                                                      {u"kd_zip2"_s, u"430000"_s}};
    for (const auto& [column, text] : previous) EXPECT_EQ(field(d, column), text) << column.toStdString();

    d.btnSeleKh->click();
    ASSERT_TRUE(d.RzPanelKh->isVisible());
    drive.type(d, u"CKH"_s);  // the focus is in the customers' search field
    ASSERT_EQ(d.RzPanelKh->grid->recordCount(), 1);
    // A double click takes the customer over in the same way and closes the panel.
    FormDriver::doubleClickRow(*d.RzPanelKh->grid, 0);
    EXPECT_FALSE(d.RzPanelKh->isVisible());
    // The empty postcode matters: the 430000 of the previous receiver must be cleared, or the
    // customer's address would carry another receiver's postcode.
    const QList<std::pair<QString, QString>> customer{{u"kd_sjr"_s, u"陈先生"_s},     {u"kd_dest"_s, u"省会地区"_s},
                                                      {u"kd_dwmc2"_s, u"C"_s},        {u"kd_address2"_s, u"南城路"_s},
                                                      {u"kd_tele2"_s, u"0731-888"_s}, {u"kd_mobile2"_s, u"0731-888"_s},
                                                      {u"kd_zip2"_s, QString()}};
    for (const auto& [column, text] : customer) EXPECT_EQ(field(d, column), text) << column.toStdString();
    // Esc closes an open panel, not the dialog.
    d.btnSele->click();
    drive.press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.RzPanelGhs->isVisible());
    EXPECT_TRUE(d.isVisible());
  });
}

// Another workstation's waybill stored right after this one (a trigger stands in for it) has
// the higher id; the print is still of the waybill this dialog added.
TEST_F(WaybillDialogTest, PrintingRightAfterAddingPrintsTheWaybillJustAdded) {
  // The same insert serves both databases and ends with the semicolon that a trigger body needs.
  // Its number is THEIRS, so it does not meet the triggers' condition and cannot set them off
  // again.
  const QString theirs =
      u"insert into jxc_kdd (kd_dh, kg_sn, kd_rq, kd_sjr, kd_tele2, kd_address2, a_name) "
      "values ('THEIRS', '1001', '2025-03-04', '他人', '000', '别处', 'other');"_s;
  // PostgreSQL wants a function for the trigger to call, whereas SQLite takes the statement in the
  // trigger itself. The null returned there is ignored after an insert.
  if (testsOnServer()) {
    execSql(u"create function other_workstation() returns trigger language plpgsql as $$ begin "_s + theirs +
            u" return null; end $$"_s);
    execSql(
        u"create trigger other_workstation after insert on jxc_kdd for each row when (new.kd_dh = 'MINE') "
        "execute function other_workstation()"_s);
  } else {
    execSql(u"create temp trigger other_workstation after insert on jxc_kdd when new.kd_dh = 'MINE' begin "_s + theirs +
            u" end"_s);
  }
  const QString pdf = out.filePath(u"waybill.pdf"_s);
  addFromList([&](TF_Kdddy_Sele& d) {
    fillRequired(d);
    setField(d, u"kd_dh"_s, u"MINE"_s);
    d.chkSet->setChecked(true);
    // The print dialog opens during the click on btnPrin, so its answer has to be set before.
    printTo(pdf);
    d.btnPrin->click();
    EXPECT_FALSE(d.isVisible());
  });
  // Two waybills show that the trigger really fired; with one, the checks of the text would prove
  // nothing.
  ASSERT_EQ(waybills(), 2);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(u"周女士"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"他人"_s)) << text.toStdString();
}

}  // namespace
