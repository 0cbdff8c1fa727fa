// The pictures that setup opens with, decoded ahead while the start-up prompt waits.
#pragma once

namespace velk::frontend {

// Decodes the next of them, if any is left. One a call, so that the prompt goes on reading keys between two.
void PrepareFirstPictures();

}  // namespace velk::frontend
