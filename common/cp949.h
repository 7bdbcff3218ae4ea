#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Code page 949 (the Korean Windows code page, a superset of EUC-KR).
// Texts are QString in memory; CP949 bytes exist only at the edges (database,
// document files, settings file, filing file). Every width and cut counts
// CP949 bytes: a Hangul syllable is two bytes, ASCII one.
//
// Before a text is encoded it is normalised (Normalize). What the code page
// still cannot hold (emoji, accented Latin letters, ...) is refused where a
// text is typed or stored: FirstUnheld / Refusal find it and give the Korean
// message, so nothing is ever stored as "?".
namespace cp949 {

// The text as it is stored: canonically composed (NFC; decomposed Hangul from
// some input methods and file systems becomes the syllable) and with no-break
// spaces turned into spaces. Characters the code page holds as they are stay
// as they are (a compatibility ideograph is not turned into its unified twin).
QString Normalize(const QString& text);

// The first character (a whole one, surrogate pairs included) of the
// normalised text that the code page cannot hold; empty when it holds all.
QString FirstUnheld(const QString& text);
inline bool CanHold(const QString& text) { return FirstUnheld(text).isEmpty(); }
// True when the text is stored exactly as it is: the code page holds it and
// normalising changes nothing. Paths must be (a folder named in decomposed
// Hangul would come back as another folder).
bool HoldsAsIs(const QString& text);

// The Korean refusal naming the field and showing the character with its
// code point.
QString RefusalText(const QString& field, const QString& character);

// A text and the name of the field it was typed in, for Refusal().
struct FieldText {
  QString field;
  QString text;
};
// The refusal of the first field whose text holds a character the code page
// cannot hold; empty when every field can be stored.
QString Refusal(const QList<FieldText>& fields);

// Normalises the text; characters that CP949 still cannot hold are written as
// '?' (callers refuse such texts first). The won sign "₩" is written as the
// byte 0x5C, which Korean fonts show as the won sign.
QByteArray Encode(const QString& text);

// True when the bytes are code page 949 throughout (no invalid or cut
// sequence); true when they are UTF-8 throughout.
bool IsValid(const QByteArray& bytes);
bool IsUtf8(const QByteArray& bytes);

// True when the stored bytes of a text are text: characters of the code page
// throughout and no NUL byte. A lone lead byte at the very end (a writer that
// cut a double-byte character in half) is allowed; Decode drops it.
bool IsText(const QByteArray& bytes);

// The bytes as a message shows them: the code page's characters as they are,
// every byte that is not one and every control character as \xNN.
QString Printable(const QByteArray& bytes);
// A text as a message line shows it: control characters (NUL included) as
// \xNN, the rest as it is.
QString Printable(const QString& text);

// Invalid byte sequences become U+FFFD. A lone lead byte at the end of the
// data (a cut made by someone else) is dropped.
QString Decode(const QByteArray& bytes);

// Number of CP949 bytes of the text.
int ByteLength(const QString& text);

// The longest prefix of the normalised text whose CP949 form has at most
// maxBytes bytes; a double-byte character is never split.
QString CutToBytes(const QString& text, int maxBytes);

// The same cut on bytes that are already CP949: at most maxBytes bytes,
// never ending in the lead byte of a double-byte character.
QByteArray CutBytes(const QByteArray& bytes, int maxBytes);

}  // namespace cp949
