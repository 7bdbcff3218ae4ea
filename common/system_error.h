#pragma once
#include <QString>

// The system's reasons for failed file work, said in Korean. Every message
// that names a file the program could not read, write or make takes its
// reason from here, so that a person on a machine without a Korean locale
// reads "디스크에 남은 공간이 없습니다." rather than "No space left on
// device". The common reasons (no such file, permission, read-only file
// system, no space, is a directory, not a directory, too many links, name
// too long, input/output error) are whole Korean sentences; any other
// reason is a Korean sentence with the system's English text in brackets.

// The Korean sentence for the error number (errno).
QString SystemErrorText(int error);
