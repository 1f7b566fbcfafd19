#pragma once
// Repair orders (jxc_wxd) and their spare parts (jxc_wxsp) while they are open (wx_status 0):
// taken in, changed and deleted, their repair state set, their parts taken from the operator's
// staged rows, changed and removed. After every change of its parts an order's parts fee is
// the sum of its lines, and its total and received amount move with it.
//
// Each routine runs in one transaction, reads the order's state inside it and asks nothing:
// an order handed over or deleted meanwhile, or an entry the order can't be saved with, is
// refused with a PostingRefused carrying the operator's text, and nothing is written.
#include <QString>

// An order as the entry dialog holds it: texts as typed (trimmed and shaped here), dates
// "yyyy-MM-dd", keys of the chosen list items.
struct RepairOrderInput {
  QString customerSn, customerName;
  QString contact, phone, address;
  QString product, model;
  QString warrantyType, intakeMode, workOrderType;  // "保修" / "非保修", "送修" / "上门维修", "新工单" / "返修单"
  QString warrantyPeriod;
  int repairCount = 1;
  QString purchaseDate, repairDate;
  QString configuration, accessories, fault, result, repairer, note;
  double repairFee = 0;
  double received = 0;
  QString clerkSn, warehouseSn;
  QString account;  // the receiving account's name
};

// Why the order can't be saved ("维修产品不能为空！" …); empty when it can.
QString repairOrderRefusal(const RepairOrderInput& order);

// The number an order of the repair date is shown under: `current` while it is of that day,
// else the next free one of the date.
QString repairNumberForDate(const QString& current, const QString& date);

// Appends the new open order ("维修中", "未取走") under the number shown, or under a fresh one
// of its repair date when a header holds it meanwhile; returns the number it was saved under.
QString addRepairOrder(const QString& shownNumber, const RepairOrderInput& order);
// Rewrites the open order's fields; its operator, states and hand-over columns stay. A repair
// date of another day moves the order and its parts to a free number of that day. The parts
// fee is its lines' sum, the total the repair fee and that. Returns the order's number.
QString modifyRepairOrder(qint64 id, const RepairOrderInput& order);
// Deletes the open order and its parts.
void deleteRepairOrder(const QString& number);
// The state dialog's save: the repair state and the pickup state ("未完成") of the open order.
void setRepairState(const QString& number, const QString& repairState, const QString& pickupState);

// The operator's staged rows (jxc_tempspxf) in id order become parts of the open order, and
// the staging is emptied.
void addStagedRepairParts(const QString& number);
// The line's unit price, discount rate, quantity and total; its cost and operator stay.
void modifyRepairPart(qint64 lineId, double price, double rate, double quantity, double total);
void deleteRepairPart(qint64 lineId);
