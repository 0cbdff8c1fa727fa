#include "simulator/collation.h"

#include "base/text.h"
#include "simulator/handles.h"

namespace velk::sim {
namespace {

efi::Boolean EFIAPI Matches(efi::UnicodeCollationProtocol* /*self*/, const char16_t* text, const char16_t* pattern) {
  const std::u16string_view wanted = pattern;
  if (!wanted.ends_with(u'*')) return EqualIgnoringAsciiCase(text, wanted);
  return EqualIgnoringAsciiCase(ViewOf(text).substr(0, wanted.size() - 1), wanted.substr(0, wanted.size() - 1));
}

}  // namespace

Collation::Collation() : UnicodeCollationProtocol{.MetaiMatch = Matches} {
  Handles::Current().Install<UnicodeCollationProtocol>(*this);
}

}  // namespace velk::sim
