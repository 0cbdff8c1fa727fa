// Zip archives of one deflated entry, as the update server offers them, with knobs to spoil each field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velk::test {

struct ZipArchive {
  std::string name = "ROM.CAP";
  std::string data = std::string(5000, 'r') + "the image";
  std::string extra = "ex";
  int compressed_change = 0;
  int size_change = 0;
  uint32_t checksum_change = 0;
  size_t cut = 0;

  std::vector<uint8_t> Bytes() const;
  std::string Text() const {
    const auto bytes = Bytes();
    return {bytes.begin(), bytes.end()};
  }
};

}  // namespace velk::test
