/*
 * Holds the caption height adjustment in one file-local integer, which is zero until set.
 */
#include "common/session.h"

namespace {
int gCaptionAdjust = 0;
}  // namespace

int CaptionAdjust() { return gCaptionAdjust; }
void SetCaptionAdjust(int value) { gCaptionAdjust = value; }
