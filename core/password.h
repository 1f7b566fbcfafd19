#pragma once
// Operator passwords. jxc_admin.a_pwd holds a salted one-way hash of the trimmed entry:
//   "$pbkdf2-sha256$" + iterations + "$" + base64(salt) + "$" + base64(derived key)
// PBKDF2-HMAC-SHA256 with a random 16-byte salt; the iteration count is stored with the
// hash, so a later rise of the count still verifies older hashes.
//
// A stored value not of that form was written by an older version: the trimmed password
// passed through safeName. It is compared with the trimmed entry passed through safeName,
// without regard to letter case; such a value can never start with "$", since safeName
// replaces the dollar sign. The login replaces it by a hash at the next successful login.
#include <QString>

// The iteration count of new hashes.
inline constexpr int kPasswordIterations = 100000;

// A new hash of the entry with its leading and trailing blanks removed; two calls with one
// entry give different values (each has its own salt).
QString hashPassword(const QString& trimmedEntry);

// True when the entry, trimmed, matches the stored value (hash or older form). An empty
// stored value is the empty password. Comparisons take constant time in the compared bytes.
bool verifyPassword(const QString& entry, const QString& stored);

// True when the stored value is of the hash form.
bool isPasswordHash(const QString& stored);

// True when the stored value is the empty password: nothing stored, or a hash of "".
bool isEmptyPassword(const QString& stored);

// Member card passwords (jxc_hyxx.hy_mm). The stored form of a typed password is the text
// trimmed and passed through safeName; the column keeps a salted one-way hash of that form
// (the hash above), and an empty password stays empty. A value of a file written before that
// is no such hash is the stored form in clear: it is compared as text, and replaced by its
// hash the next time the member's password is written.

// The stored form of the typed password: trimmed, through safeName.
QString memberPasswordForm(const QString& typed);
// What hy_mm keeps for the typed password: empty for an empty one, else a new hash of its form.
QString memberPasswordToStore(const QString& typed);
// True when the typed password, brought into its stored form, matches what hy_mm keeps.
bool memberPasswordMatches(const QString& typed, const QString& stored);
