/*
 * Runs an edit unasked, reruns it with the Yes/No answer to any tax question, then reports the
 * result.
 */
#include "editors/document_prompts.h"

#include "widgets/interaction.h"

bool CarryOut(const DocumentEdit& edit) {
  EditResult r = edit(TaxAnswer::Unasked);
  if (!r.question.isEmpty()) r = edit(AskYesNo(r.question) ? TaxAnswer::Replace : TaxAnswer::Keep);
  return Reported(r);
}
