// Walks over the questions of the pages: all of them, or those of one form and the forms that it leads to.
#pragma once

#include <cstddef>

#include "base/function_ref.h"
#include "base/status.h"
#include "engine/forms/records.h"

namespace velk::engine {

using QuestionVisitor = FunctionRef<void(const ControlRecord&)>;
using QuestionFilter = bool (*)(const ControlRecord&);

// Hands `visit` a copy of each control of the present pages that has a question opcode, and that `wanted` accepts
// where it stands. `visit` may call drivers, and so may end up changing the pages; the copy lasts until it returns.
void ForEachQuestion(QuestionVisitor visit);
void ForEachQuestion(QuestionFilter wanted, QuestionVisitor visit);

// Both cover the page and, once each, all pages that its references lead to. They leave the language and the three
// orders, which are cached in another form than they are stored in, to the save.

// Stores the cached values. Tries every write and returns the first failure.
Status SubmitPage(size_t page);

// Puts the stored values back into the cache.
Status DiscardPage(size_t page);

}  // namespace velk::engine
