#include "platform/collation.h"

#include "platform/protocols.h"

namespace velk {

Result<efi::UnicodeCollationProtocol*> LocateCollationProtocol() {
  using Collation = efi::UnicodeCollationProtocol;
  if (Collation* collation = FindProtocol<Collation>()) return collation;
  void* older = TRY(LocateInterface(Collation::kOlderGuid));
  if (!older) return Status::kNotFound;
  return static_cast<Collation*>(older);
}

}  // namespace velk
