#pragma once
// The run-wide globals: the current operator, set by the login, and the hand-over globals
// through which a form passes values to the dialog it shows modally and gets results back.
//
// Hand-over protocol: the caller sets the globals the dialog expects, shows the dialog, reads
// any result and clears every global it set. A dialog that gets a tag it doesn't serve writes
// nothing back.
#include <QString>

// Current operator, set by the login.
inline QString curOperatorName;
inline QString curOperatorSn;
inline QString curRoleSn;
inline QString curDbFile = QStringLiteral("jxc.mdb");
inline QString localIp;
inline bool loggedIn = false;

// Hand-over globals.
inline QString callerForm;      // tag of the form that opened a shared dialog
inline QString openMode;        // "add", "modi"; "hb" when the login changes the operator
inline QString openParam;       // a further parameter of the dialog ("xs", "spxs", "kcpd", a goods number ...)
inline QString passKey;         // which form opened the goods form: "spxxgl" or "cgjh"
inline QString passDjh;         // a document number or key handed to a dialog or returned by it
inline QString passValue;       // a value handed into a dialog
inline QString returnValue;     // a dialog's result
inline QString prinDjType;      // document kind for the print-layout chooser: "spxs", "cgjh"
inline QString openPage;        // page and print hand-over of the sales, stock and finance forms
inline QString dialogFlag;      // "PosLogin" for the till's login; set non-empty when a dialog is confirmed
inline QString passCustomerSn;  // the customer of the sales-side document being edited
inline QString passReturnDjh;   // the sale or receipt a whole-document return starts from
inline QString payDjh;
inline QString passFlag;
inline QString passGoodsSn;
// The supplier chosen on the open supplier-side form (receipt, order, return), and the
// purchase order imported into the open receipt. The customer of a customer-side form is
// passCustomerSn, the document returned whole passReturnDjh.
inline QString curGhsSn;
inline QString importOrderDjh;
// The number of the customer or supplier the partner add dialog saved last: the document form
// that opened the dialog takes that partner.
inline QString addedPartnerSn;

// Clears every hand-over global (not the operator globals).
void clearHandOverGlobals();
