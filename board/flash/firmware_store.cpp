/*
 * Decides which release the board reports: the stored record if it is present and whole, otherwise
 * the constants built in. WriteFirmwareStore replaces that record from a checked capsule, and the
 * next RunningRelease reads it back.
 */
#include "board/flash/firmware_store.h"

#include "base/bytes.h"
#include "base/product.h"
#include "base/text.h"
#include "platform/variables.h"

namespace velk::board {
namespace {

constexpr VariableId kFirmwareStore{u"VelkFirmwareStore", "6B0C3E57-2F8A-4D19-A4E6-91C25D7B3F08"_guid};

ReleaseFacts BuiltInRelease() {
  ReleaseFacts facts;
  CopyTerminated(facts.model, kBoardName);
  CopyTerminated(facts.major_version, kFirmwareMajorVersion);
  CopyTerminated(facts.minor_version, kFirmwareMinorVersion);
  CopyTerminated(facts.date, kFirmwareBuildDate);
  return facts;
}

// A stored text that has lost its end counts as no record.
bool Ended(const auto& text) { return text.back() == '\0'; }

}  // namespace

ReleaseFacts RunningRelease() {
  const auto stored = ReadVariableAs<StoredFirmware>(kFirmwareStore);
  if (!stored) return BuiltInRelease();
  const ReleaseFacts& facts = stored->facts;
  // One damaged text rejects the whole record, so a release never mixes stored and built-in
  // fields, and readers of these texts always meet a terminating zero.
  if (!Ended(facts.model) || !Ended(facts.major_version) || !Ended(facts.minor_version) || !Ended(facts.date))
    return BuiltInRelease();
  return facts;
}

Status WriteFirmwareStore(const CheckedCapsule& capsule) {
  // Only the facts, length and digest are kept, not the image.
  const StoredFirmware record{capsule.facts, static_cast<uint32_t>(capsule.length), capsule.digest};
  return RewriteVariable(kFirmwareStore, efi::kPersistentBootOnly, BytesOf(record));
}

}  // namespace velk::board
