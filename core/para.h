#pragma once
// Product constants, set once by the splash; projectName and productTitle come from the
// parameters when they are loaded.
#include <QString>

inline QString makerWebsite;
inline QString makerPhone;
inline QString makerCompany;
inline QString brandName;
inline QString brandShort;
inline QString editionLabel;
inline QString projectName;
inline QString productTitle;

void setProductConstants();
