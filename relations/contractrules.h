#pragma once
// Contracts (jxc_htgl) as the set-up dialog, the list and the viewer change and read them.
// A new attachment is copied beside the program first, under a stored name that no file has
// yet, and sent to the file server when one is set; only then is the contract written, in one
// transaction, pointing at where the file really is. A failed write takes the new copies back.
#include <QString>

#include "relations/contractside.h"
#include "relations/ftpsettings.h"

namespace relations {

struct ContractInput {
  QString sn;  // the contract changed; empty: a new one
  QString date;
  QString name;  // trimmed
  QString handlerSn;
  QString partySn;
  QString note;
  QString sourceFile;  // the attachment chosen; empty keeps the contract's
};

struct ContractSaved {
  QString sn;
  QString refusal;            // why nothing was written; empty when saved
  bool uploadFailed = false;  // the file server did not take the attachment: kept locally only
};

ContractSaved saveContract(const ContractSide& side, const ContractInput& input, const FtpSettings& ftp);

// Deletes a contract from the list: the documents tied to it lose their link, the row goes, in
// one transaction; then its local attachment file (none for one on the file server).
void deleteListedContract(const QString& sn);

}  // namespace relations
