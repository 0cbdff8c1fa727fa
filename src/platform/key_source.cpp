#include "platform/key_source.h"

#include "base/keys.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk {
namespace {

// The system table's handle need not be the one that carries its input protocol: the console start-up overwrites it.
efi::Handle HandleOf(const efi::SimpleTextInputProtocol* input) {
  for (const efi::Handle handle : HandlesWith(efi::SimpleTextInputProtocol::kGuid)) {
    if (FindProtocol<efi::SimpleTextInputProtocol>(handle) == input) return handle;
  }
  return nullptr;
}

template <typename Protocol>
Protocol* FindOnConsoleInput() {
  if (Protocol* found = FindProtocol<Protocol>(SystemTable().console_in_handle)) return found;
  return FindProtocol<Protocol>(HandleOf(SystemTable().con_in));
}

}  // namespace

KeySource KeySource::OfConsole() {
  KeySource source;
  source.key_codes_ = FindOnConsoleInput<efi::KeyCodeProtocol>();
  if (!source.key_codes_) source.input_ex_ = FindOnConsoleInput<efi::SimpleTextInputExProtocol>();
  source.input_ = SystemTable().con_in;
  return source;
}

Result<efi::KeyRecord> KeySource::Read() const {
  const efi::KeyRecord record = TRY(ReadRecord());
  if (IsPartialKey(record)) return Status::kNotReady;
  return record;
}

Result<efi::KeyRecord> KeySource::ReadFirstOfBurst() const {
  const efi::KeyRecord first = TRY(Read());
  Drain();
  return first;
}

Result<efi::KeyRecord> KeySource::WaitForKey(Duration timeout) const {
  constexpr size_t kTimerIndex = 1;
  if (const auto timer = Event::StartTimer(efi::TimerDelay::kRelative, timeout)) {
    const auto signalled = WaitForAny(std::array{KeyEvent(), timer->get()});
    if (signalled && *signalled == kTimerIndex) return Status::kNotReady;
  }
  return ReadFirstOfBurst();
}

void KeySource::Drain() const {
  while (Read()) {
  }
}

Result<efi::KeyRecord> KeySource::ReadRecord() const {
  efi::KeyRecord record;
  if (key_codes_) {
    TRY(key_codes_->ReadKey(key_codes_, &record));
  } else if (input_ex_) {
    efi::KeyData data{};
    TRY(input_ex_->ReadKeyStrokeEx(input_ex_, &data));
    record = KeyRecordOf(data);
  } else {
    TRY(input_ ? input_->ReadKeyStroke(input_, &record.key) : Status::kNotReady);
  }
  return record;
}

efi::Event KeySource::KeyEvent() const {
  if (key_codes_) return key_codes_->wait_for_key;
  if (input_ex_) return input_ex_->wait_for_key;
  return input_ ? input_->wait_for_key : nullptr;
}

}  // namespace velk
