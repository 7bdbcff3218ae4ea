/*
 * Each message marks the run as told, whichever way messages go, and only ToStandardError prints
 * it as caption and text in UTF-8.
 */
#include "widgets/unattended.h"

#include <cstdio>

void Unattended::message(const QString& caption, const QString& text, MessageIcon) {
  told_ = true;
  if (messages_ == Messages::ToStandardError)
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}
