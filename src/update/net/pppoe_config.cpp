#include "update/net/pppoe_config.h"

#include <algorithm>

#include "base/bytes.h"

namespace velk::update {
namespace {

void Narrow(std::u16string_view text, std::array<char, PppoeConfig::kLongestCredential + 1>& field) {
  const std::u16string_view kept = text.substr(0, std::min({text.find(u'\0'), text.size(), field.size() - 1}));
  std::ranges::transform(kept, field.begin(), [](char16_t character) { return static_cast<char>(character & 0xFF); });
  field[kept.size()] = '\0';
}

}  // namespace

PppoeConfig::PppoeConfig(std::u16string_view account, std::u16string_view password) {
  Narrow(account, data_.login_name);
  Narrow(password, data_.login_password);
}

PppoeConfig::~PppoeConfig() { Wipe(MutableBytesOf(data_)); }

}  // namespace velk::update
