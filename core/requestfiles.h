#pragma once
// Text and file routines of the mobile-payment client: request files under tmp/ beside the
// program, a random token, and the two ways a request body joins name=value pairs.
#include <QString>
#include <QStringList>

// Writes the text as UTF-8, preceded by the UTF-8 signature, into tmp/ + the file name,
// replacing an existing file. A file name that is not a bare name inside tmp/ is refused.
// Errors are not reported: the result is false and the file may be missing or short.
bool writeTmpFile(const QString& fileName, const QString& text);
// 32 characters drawn at random from the digits and the lower- and upper-case letters.
QString randomNonce();
// The "name=value" entries joined with "&", in list order, values as they are.
QString joinQueryString(const QStringList& pairs);
// "<xml> " + one element per entry, named after the name and holding the value as CDATA,
// + "</xml>". A value holding "]]>" is split over two CDATA sections so it cannot end its
// section early. Empty, as a refusal, when a value holds a character XML cannot carry (a NUL,
// another control character but tab and line breaks, an unpaired surrogate, U+FFFE, U+FFFF)
// or a name is no plain element name: such a request is not sent.
QString toXmlCdata(const QStringList& pairs);
// True when XML 1.0 can carry every character of the text: tab, line feed, carriage return,
// and from the space on all but the unpaired surrogates and U+FFFE, U+FFFF.
bool xmlCanCarry(const QString& text);
