#pragma once
// The system's configuration, copied from the database into globals by loadSysParams: the one
// row of system parameters (jxc_xtcs), the backup settings (jxc_backup), the member points
// settings (jxc_jfsz) and the text-message settings (jxc_smscs), with the display flags and
// report templates derived from them.
//
// Parameter globals hold the column's text as the database gives it: switches "True"/"False"
// (empty when null), numbers their decimal digits. Read switches through strToBool.
#include <QString>

// System parameters (jxc_xtcs), one global per loaded column.
inline QString csCgdj;          // purchase price proposed: 0 average cost, 1 last price, 2 preset price
inline QString csXsdj;          // sale price proposed: 0 preset price, 1 the customer's last price
inline QString csXgdj;          // the sale price may be changed in sales
inline QString csKc;            // negative stock allowed
inline QString csYsdh;          // documents carry an outside document number
inline QString csSpbh;          // new goods get a proposed number
inline QString csCt;            // purchase returns only of goods bought from the supplier
inline QString csXt;            // customer returns only of goods sold to the customer
inline QString csCgyh;          // operators bound to warehouses ("1")
inline QString csXsyh;          // the sales clerk bound to the customer ("1")
inline QString csShdj;          // documents audited at once on save
inline QString csShtc;          // operators, suppliers, customers and staff scoped by warehouse
inline QString csXjyh;          // cash and bank journal on
inline QString csCbjs;          // decimals of quantities
inline QString csXsws;          // decimals of amounts and prices
inline QString csZjews;         // round document totals
inline QString csJews;          // decimals kept in rounded totals
inline QString csPosdj;         // the till may change prices
inline QString csTjcyjf;        // read by the member code
inline QString csPosfkws;       // decimals of till payments
inline QString csPoshooktoday;  // the till keeps suspended sales of the day only
inline QString csBarunique;     // document payment function on
inline QString csZerocost;      // document receipt function on
inline QString csPossk;         // the till adds up a repeated barcode
inline QString csXsjgts;        // settlement difference: 0 spread over the lines, 1 on goods "00000000"
inline QString csDjsh;          // freight and packing paid by: 0 the receiver, 1 the sender
inline QString csEmploy;        // purchase line dialogs show the supplier's history
inline QString csWxzf;          // mobile payment on
inline QString csMchid;         // merchant id at the payment gateway
inline QString csKey;           // merchant signing key of the payment gateway; never logged or shown
inline QString csKp;            // invoice register on
inline QString csHs;            // prices with tax in purchase and sales documents
inline QString csTax;           // default tax rate in percent
inline QString csSms;           // text message on member top-up and consumption
inline QString csHcj;           // goods pickers search on Enter
inline QString csSprk;          // separate stock-in step after purchase receipts
inline QString csSpck;          // separate stock-out step after sales
inline QString csLsj;           // retail price shown on sales
inline QString csSpcz;
inline QString csDbdj;        // transfer price: 0 average cost, 1 preset sale price, 2 preset purchase price
inline QString csJhzk;        // line discounts on
inline QString csZdzk;        // lowest allowed discount rate
inline QString csHt;          // contracts on
inline QString csKddy;        // express waybill printing on
inline QString csFzdw;        // further units and barcodes on
inline QString csCgje;        // paid amount of a purchase receipt starts at: 0 the amount due, 1 zero
inline QString csXsje;        // received amount of a sale starts at: 0 the amount due, 1 zero
inline QString csActivate;    // sales line dialogs show the customer's history
inline QString csActivatets;  // default settlement mode of sales documents (item number)
inline QString csDjrq;        // date of a new document: 0 today, 1 the previous document's date
inline QString csDysx;        // order of printed lines: 0 entry order, 1 goods number, 2 goods name
inline QString csCs001;       // warn when a customer's prepayment does not cover a sale
inline QString csCs002;       // the cost price may be changed in sales
inline QString csCs003;       // no currency sign before amounts
inline QString csCs004;       // customer display speed: "2400" or "9600"
inline QString csCs007;       // purchase orders on
inline QString csCs008;       // sales orders on
inline QString csCs009;       // cost lookups use the current average cost
inline QString csCs010;       // sales documents ask for the print layout
inline QString csCs011;       // purchase documents ask for the print layout
inline QString csCs013;       // price levels by customer type
inline QString csCs014;       // sale dates carry the time
inline QString csBcqdy;       // no printing before the document is saved
inline QString csDjzddy;      // print purchase and sales documents on save
inline QString csDjzddysl;
inline QString csTmzdsc;  // a double click in a goods picker selects at once
inline QString csTmscff;  // barcode generation method

inline int moneyDecimals = 2;  // cs_xsws
inline int qtyDecimals = 2;    // cs_cbjs

// Backup settings (jxc_backup); backAuto and backExit hold "1" when on.
inline int backSj = 0;
inline QString backAuto;
inline QString backExit;

// Member points settings (jxc_jfsz).
inline QString jfJfgz;
inline QString jfMfje;
inline QString jfDjjf;
inline QString jfJsrjf;
inline QString jfJsrjl;
inline QString jfDbjf;
inline QString jfDbrq1;
inline QString jfDbrq2;
inline QString jfYelj;
inline QString jfHysk;
inline QString jfQchy;
inline QString jfXgxf;
inline QString jfIck;
inline QString jfIcktype;
inline QString jfSrjflx;
inline QString jfSrjfbs;
inline QString jfSrjfts;
inline QString jfHyr;     // member-day mode: "0" none, "1" monthly, "2" one-off period
inline QString jfHyr1;    // first date of the one-off period, "yyyy-MM-dd"
inline QString jfHyr2;    // last date of the one-off period
inline QString jfHyrmy1;  // first day of the month, two digits
inline QString jfHyrmy2;  // last day of the month, two digits
inline QString jfHyrzk;

// "1" when today is a member day, else empty.
inline QString memberDayToday;

// Text-message settings (jxc_smscs). The gateway password is kept sealed for its purpose
// (core/sealedsecret) and held opened in memory only; a sealed one that does not open loads
// as empty.
inline const QString kSmsPasswordPurpose = QStringLiteral("jxc_smscs.sms_pwd");
inline QString smsSign;
inline QString smsUser;
inline QString smsPwd;
inline QString smsTopupNote;
inline QString smsSaleNote;

// Display flags derived from the current operator's rights.
inline bool canSeeCost = true;
inline bool canChangeDocDate = true;
inline bool canSeePrice = true;
inline bool canSeeSaleCost = true;

// Report templates of the main documents.
inline QString rptSale = QStringLiteral("spxs.fr3");
inline QString rptSaleReturn = QStringLiteral("xsth.fr3");
inline QString rptTransfer = QStringLiteral("kcdbd.fr3");
inline QString rptPurchase = QStringLiteral("cgjh.fr3");
inline QString rptPurchaseReturn = QStringLiteral("cgth.fr3");

// Loads every global above from the database; the own company (core/company.h) is read afresh
// at its next use.
void loadSysParams();
// Loads the text-message settings globals.
void loadSmsParams();
// False for an empty text, "0" and "False" (compared exactly); true for anything else.
bool strToBool(const QString& text);
