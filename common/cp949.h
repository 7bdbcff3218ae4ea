#pragma once
#include <QByteArray>
#include <QString>

// Code page 949 (the Korean Windows code page, a superset of EUC-KR).
// Texts are QString in memory; CP949 bytes exist only at the edges (database,
// document files, settings file, filing file). Every width and cut counts
// CP949 bytes: a Hangul syllable is two bytes, ASCII one.
namespace cp949 {

// Characters that CP949 cannot hold are written as '?'. The won sign "₩" is
// written as the byte 0x5C, which Korean fonts show as the won sign.
QByteArray Encode(const QString& text);

// Invalid byte sequences become U+FFFD. A lone lead byte at the end of the
// data (a cut made by someone else) is dropped.
QString Decode(const QByteArray& bytes);

// Number of CP949 bytes of the text.
int ByteLength(const QString& text);

// The longest prefix of the text whose CP949 form has at most maxBytes bytes;
// a double-byte character is never split.
QString CutToBytes(const QString& text, int maxBytes);

// The same cut on bytes that are already CP949: at most maxBytes bytes,
// never ending in the lead byte of a double-byte character.
QByteArray CutBytes(const QByteArray& bytes, int maxBytes);

// The first character of the text that CP949 cannot hold (a surrogate pair
// counts as one character), or an empty text when it can hold them all.
QString FirstUnencodable(const QString& text);

}  // namespace cp949
