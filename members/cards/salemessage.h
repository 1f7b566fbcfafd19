#pragma once
// The consumption message of a till sale of a member: the template smsSaleNote filled from the
// member as the sale left it, sent once the sale is saved.
#include <QString>

#include "members/cards/membermessage.h"

namespace members {

// Sends and records the message when the sale names a member with a stored mobile number,
// messages are on and the settings have an account and password; otherwise nothing, not even
// a record. {xfje} is the amount due less the round-off, {bcjf} the sale's points.
SmsOutcome sendSaleMessage(const QString& saleNo);

}  // namespace members
