#pragma once
#include <QString>

// What window-free code (the document model, the store) did, handed back to
// the window that called it: whether it succeeded and what the person at the
// screen should be told. Nothing here shows anything; a window passes an
// Outcome to Reported() (widgets/interaction.h), which shows its notice
// through the one interaction seam.

enum class MessageIcon { None, Information, Warning, Error };

// Captions of the plain notices and questions.
inline const QString kInfoCaption = QStringLiteral("알림");
inline const QString kQuestionCaption = QStringLiteral("확인");

// A message box to show; empty when there is nothing to tell.
struct Notice {
  QString caption = kInfoCaption;
  QString text;
  MessageIcon icon = MessageIcon::Information;

  bool isEmpty() const { return text.isEmpty(); }
  bool operator==(const Notice&) const = default;
};

// A plain notice (caption "알림").
inline Notice Info(const QString& text) { return {kInfoCaption, text, MessageIcon::Information}; }
// An error of the database layer with its own message (caption "오류").
inline Notice DatabaseErrorNotice(const QString& message) {
  return {QStringLiteral("오류"), message, MessageIcon::Error};
}

struct Outcome {
  bool ok = true;
  Notice notice;  // also with ok: a part that was not taken

  explicit operator bool() const { return ok; }

  static Outcome Done() { return {}; }
  static Outcome Refused(const Notice& notice) { return {false, notice}; }
  static Outcome Refused(const QString& text) { return {false, Info(text)}; }
};
