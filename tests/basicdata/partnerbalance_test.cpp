// A customer's or supplier's balance is what its postings made of it: the modify dialog stores
// what was typed and never writes the balance back, whatever was booked while it was open and
// however large the balance is; an opening amount changed after something was booked meanwhile
// is refused. Both lists are driven alike.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/partners/customersupplier.h"
#include "basicdata/partners/customersupplieredit.h"
#include "basicdata/partners/ghsgl.h"
#include "basicdata/partners/khgl.h"
#include "core/posting/balances.h"
#include "core/posting/receipts.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/partnersfixture.h"

namespace {

class PartnerBalanceTest : public PartnersTest {
 protected:
  // The partner list of the kind, opened, with the body inside it.
  template <class List>
  void inPartnerList(std::function<void(List&)> body) {
    runner.expect<List>(std::move(body));
    if constexpr (std::is_same_v<List, TF_Khgl>)
      qui::runModal(*F_Khgl());
    else
      qui::runModal(*F_Ghsgl());
  }
  // The dialog's field named by its column, with the focus, its text replaced by the typed one.
  void typeInto(qui::BaseForm& dialog, const QString& field, const QString& text) {
    QWidget* w = dialog.control<QWidget>(field);
    ASSERT_TRUE(drive.focusOn(*w)) << field.toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) box->selectAll();
    drive.type(dialog, text);
  }
  // The partner's row clicked in the list, then "修改".
  template <class List>
  void modifyRow(List& list, const PartnerKind& k, const QString& sn) {
    const int row = FormDriver::rowOf(*list.grid(), k.column(QStringLiteral("sn")), sn);
    ASSERT_GE(row, 0) << sn.toStdString();
    drive.clickRow(*list.grid(), row);
    list.template control<QPushButton>(QStringLiteral("btnModi"))->click();
  }
  // A receipt from the customer or a payment to the supplier, booked by another workstation.
  static void bookedElsewhere(const PartnerKind& k, const QString& sn, const QString& no, double amount) {
    execSql(QStringLiteral(
                "insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, "
                "k_djlx, k_djtxt, k_note, k_check, u_sn, a_name, k_ghskh) values (:no, :rq, '现金', 0, :amount, 0, "
                "0, 1, :kind, :djlx, :text, '', 0, '100001', 'admin', :sn)"),
            {{QStringLiteral("no"), no},
             {QStringLiteral("rq"), qos::Clock::today().toString(QStringLiteral("yyyy-MM-dd"))},
             {QStringLiteral("amount"), amount},
             {QStringLiteral("kind"), k.kind},
             {QStringLiteral("djlx"), k.isCustomer() ? QStringLiteral("SK") : QStringLiteral("FK")},
             {QStringLiteral("text"), k.isCustomer() ? QStringLiteral("收款单") : QStringLiteral("付款单")},
             {QStringLiteral("sn"), sn}});
    k.isCustomer() ? postCustomerReceipt(no) : postSupplierPayment(no);
  }
  static QString storedBalance(const PartnerKind& k, const QString& sn) {
    return value(QStringLiteral("select %1 from %2 where %3 = :sn")
                     .arg(k.column(QStringLiteral("lwje")), k.table, k.column(QStringLiteral("sn"))),
                 {{QStringLiteral("sn"), sn}});
  }

  // Adds the partner through the list's add dialog with the opening amount typed; its number.
  template <class List, class Add>
  QString addWithOpening(List& list, const PartnerKind& k, const QString& name, const QString& opening) {
    QString sn;
    runner.expect<Add>([&](Add& d) {
      typeInto(d, k.column(QStringLiteral("name")), name);
      typeInto(d, k.column(QStringLiteral("lwje")), opening);
      drive.press(d, Qt::Key_F5);
    });
    list.template control<QPushButton>(QStringLiteral("btnAdd"))->click();
    runner.verifyDone();
    sn = value(QStringLiteral("select %1 from %2 where %3 = :n")
                   .arg(k.column(QStringLiteral("sn")), k.table, k.column(QStringLiteral("name"))),
               {{QStringLiteral("n"), name}});
    EXPECT_FALSE(sn.isEmpty());
    return sn;
  }

  // 500 opening; while the modify dialog is open another workstation books 12,000,500 against
  // it, beyond what the amount field can hold; the contact changed and F5. The balance is the
  // ledger's, -12,000,000, then and after a second edit with the field showing it cut.
  template <class List, class Add, class Modi>
  void editsKeepTheBalance(const PartnerKind& k) {
    SCOPED_TRACE(k.table.toStdString());
    inPartnerList<List>([&](List& list) {
      const QString sn = addWithOpening<List, Add>(list, k, QStringLiteral("东方商行"), QStringLiteral("500"));
      ASSERT_EQ(storedBalance(k, sn), QStringLiteral("500"));
      runner.expect<Modi>([&](Modi& d) {
        auto* amount = d.template control<QDoubleSpinBox>(k.column(QStringLiteral("lwje")));
        EXPECT_TRUE(amount->isEnabled());
        EXPECT_EQ(amount->value(), 500);
        bookedElsewhere(k, sn, k.isCustomer() ? QStringLiteral("SK1") : QStringLiteral("FK1"), 12000500);
        typeInto(d, k.column(QStringLiteral("lxr")), QStringLiteral("王经理"));
        drive.press(d, Qt::Key_F5);
        EXPECT_FALSE(d.isVisible());
      });
      modifyRow(list, k, sn);
      runner.verifyDone();
      EXPECT_EQ(value(QStringLiteral("select %1 from %2 where %3 = :sn")
                          .arg(k.column(QStringLiteral("lxr")), k.table, k.column(QStringLiteral("sn"))),
                      {{QStringLiteral("sn"), sn}}),
                QStringLiteral("王经理"));
      EXPECT_EQ(storedBalance(k, sn), QStringLiteral("-12000000"));
      EXPECT_EQ(currentBalance(sn, k.kind), QStringLiteral("-12000000"));

      runner.expect<Modi>([&](Modi& d) {
        EXPECT_FALSE(d.template control<QDoubleSpinBox>(k.column(QStringLiteral("lwje")))->isEnabled());
        typeInto(d, k.column(QStringLiteral("tele")), QStringLiteral("8866"));
        drive.press(d, Qt::Key_F5);
      });
      modifyRow(list, k, sn);
      runner.verifyDone();
      EXPECT_EQ(storedBalance(k, sn), QStringLiteral("-12000000"));
      EXPECT_EQ(openingAmount(k, sn), 500) << "the opening row as it was entered";
    });
  }

  // 500 opening; while the dialog is open 200 is booked against it; the operator types 800 as
  // the opening amount and a contact. The save is refused with the amount field showing the
  // balance and the contact kept; F5 again stores the contact and leaves the ledger as booked.
  template <class List, class Add, class Modi>
  void openingChangedAfterABookingIsRefused(const PartnerKind& k) {
    SCOPED_TRACE(k.table.toStdString());
    inPartnerList<List>([&](List& list) {
      const QString sn = addWithOpening<List, Add>(list, k, QStringLiteral("西城商行"), QStringLiteral("500"));
      runner.expect<Modi>([&](Modi& d) {
        auto* amount = d.template control<QDoubleSpinBox>(k.column(QStringLiteral("lwje")));
        ASSERT_TRUE(amount->isEnabled());
        bookedElsewhere(k, sn, k.isCustomer() ? QStringLiteral("SK2") : QStringLiteral("FK2"), 200);
        typeInto(d, k.column(QStringLiteral("lwje")), QStringLiteral("800"));
        typeInto(d, k.column(QStringLiteral("lxr")), QStringLiteral("李会计"));
        prompts.expectMessage(QStringLiteral("该") + k.noun + QStringLiteral("已发生过业务，") + k.openingText +
                              QStringLiteral("不能再修改！"));
        drive.press(d, Qt::Key_F5);
        prompts.verifyDone();
        ASSERT_TRUE(d.isVisible());
        EXPECT_FALSE(amount->isEnabled());
        EXPECT_EQ(amount->value(), 300);
        EXPECT_EQ(d.template control<QLineEdit>(k.column(QStringLiteral("lxr")))->text(), QStringLiteral("李会计"));
        EXPECT_EQ(openingAmount(k, sn), 500);
        drive.press(d, Qt::Key_F5);
        EXPECT_FALSE(d.isVisible());
      });
      modifyRow(list, k, sn);
      runner.verifyDone();
      EXPECT_EQ(openingAmount(k, sn), 500);
      EXPECT_EQ(storedBalance(k, sn), QStringLiteral("300"));
      EXPECT_EQ(currentBalance(sn, k.kind), QStringLiteral("300"));
    });
  }
};

TEST_F(PartnerBalanceTest, EditingAPartnerNeverWritesItsBalance) {
  editsKeepTheBalance<TF_Khgl, TF_Khgl_Add, TF_Khgl_Modi>(customerKind());
  editsKeepTheBalance<TF_Ghsgl, TF_Ghsgl_Add, TF_Ghsgl_Modi>(supplierKind());
}

TEST_F(PartnerBalanceTest, AnOpeningAmountChangedAfterABookingMeanwhileIsRefused) {
  openingChangedAfterABookingIsRefused<TF_Khgl, TF_Khgl_Add, TF_Khgl_Modi>(customerKind());
  openingChangedAfterABookingIsRefused<TF_Ghsgl, TF_Ghsgl_Add, TF_Ghsgl_Modi>(supplierKind());
}

}  // namespace
