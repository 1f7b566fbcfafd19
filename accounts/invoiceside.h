#pragma once
// The two invoice registers of jxc_fpdjb as data: the purchase register (suppliers, "ghs",
// free entries "CP") and the sales register (customers, "kh", "XP"). One descriptor holds what
// differs — the partner side, the hand-over of the picked partner, captions, rights, the
// documents that can be viewed or take an invoice, the layouts — so one register form, one
// free-entry dialog, one registration dialog and one recompute dialog serve both.
#include <QString>
#include <QStringList>

#include "accounts/registrationkind.h"
#include "queries/partypicker.h"

struct InvoiceSide {
  const RegistrationPartner& partner;    // fp_type = partner.kind
  QString caption;                       // "进货发票管理": the window and its management page
  QString statsCaption;                  // "进货发票统计"
  QString prefix;                        // free entries: "CP"
  QString* handOver;                     // the partner last picked: &curGhsSn
  int auditRight;                        // of module "wlzk": 14
  QString auditItem;                     // "单据审核(&W)"
  QString excludeItem;                   // "排除单据(&Z)"
  QStringList viewable;                  // "CJ", "CT"
  bool viewOnDoubleClick;                // a double click on a statistics row views its document
  bool offersLayoutChoice;               // the document print's layout chooser first
  QString registrable;                   // the documents an invoice is registered on: "CJ"
  QString registrableWord;               // "采购单"
  QString detailLayout, summaryLayout;   // "fpcgmxb.fr3", "fpcghzb.fr3"
  QString pendingTitle;                  // "待审核进货发票明细表"
  bool pendingSummaryCount;              // the pending summary's footer counts its rows
  QString entryWord;                     // "进货": "增加进货发票"
  QString registerCaption;               // "采购发票设置"
  QString registerNumber, registerDate;  // "单据编号：", "采购日期："

  const QString& kind() const { return partner.kind; }
  // The management page's picker: the side's list under names of its own.
  const queries::PartyList& pendingPicker() const;
};

const InvoiceSide& purchaseInvoices();  // TF_Fpcg
const InvoiceSide& salesInvoices();     // TF_Fpxs
