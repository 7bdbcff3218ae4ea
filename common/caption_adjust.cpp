/*
 * Stores the caption adjustment in one file-local integer, 0 until set.
 */
#include "common/caption_adjust.h"

namespace {
int gCaptionAdjust = 0;
}  // namespace

int CaptionAdjust() { return gCaptionAdjust; }
void SetCaptionAdjust(int value) { gCaptionAdjust = value; }
