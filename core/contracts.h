#pragma once
// Contracts (jxc_htgl) tied to the document and partner they were chosen for, with their
// attachment stored in ghsht/ or khht/ beside the program or on the file server.
#include <QString>

// The folder text of a contract whose attachment was sent to the file server.
inline const QString kRemoteContractFolder = QStringLiteral("远程FTP服务器");

// What a purchase or sales form hands the set-up dialog of a new contract besides its
// party's number (curGhsSn / passCustomerSn): the party's name and the handler's name.
inline QString contractPartyName;
inline QString contractHandlerName;

// Sets the contract's partner (ghs_sn) and linked document number (gl_djh).
void linkContract(const QString& contractSn, const QString& partnerSn, const QString& docNo);
// Deletes the contract row and its local attachment file. A missing file is no error; a
// stored path that would lead outside the contract folders is not followed.
void deleteContract(const QString& contractSn);
// The local attachment file of a contract's folder and file name; empty for the file
// server or for a path outside ghsht/ and khht/ beside the program.
QString contractAttachmentPath(const QString& folder, const QString& fileName);
