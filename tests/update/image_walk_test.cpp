#include "update/image_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/protocols.h"

#include "simulator/section_services.h"
#include "support/firmware_image.h"
#include "update/lzma_decoder.h"

namespace velk::update {
namespace {

using test::ByteVector;
using enum efi::SectionType;

constexpr Guid kOtherFile = "5B1E55D2-7C4A-4E0B-9F13-2C8A6D0E4F71"_guid;
constexpr Guid kUnknownExtraction = "0E4A2C71-3D5B-4F8E-A1C6-9B7D2E5F3A08"_guid;
const Guid kTrustedExtraction = kSectionExtractions[0];

// A PE32 section whose payload is a pattern and some text, as LZMA with the decoded size in its header.
constexpr uint8_t kLzmaSection[] = {
    0x5D, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x51,
    0xDD, 0x52, 0xAE, 0xCD, 0x31, 0x0E, 0xA1, 0x06, 0x5A, 0xD1, 0xCA, 0xF8, 0x28, 0x21, 0x69, 0x0C, 0xF6,
    0x4F, 0x44, 0x08, 0x3E, 0x37, 0xA0, 0x71, 0xB2, 0x97, 0x5B, 0x67, 0x65, 0x02, 0xAB, 0x4C, 0x11, 0xFD,
    0x3F, 0xC9, 0x73, 0x97, 0xE9, 0xF6, 0x49, 0xDD, 0x6F, 0xFF, 0xFF, 0xD8, 0x04, 0x00, 0x00,
};
// 3,000 bytes of words that `MakeWords` gives, as LZMA.
constexpr uint8_t kLzmaWords[] = {
    0x5D, 0x00, 0x00, 0x01, 0x00, 0xB8, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0xE0, 0x03, 0xF4,
    0x60, 0x44, 0xB6, 0x33, 0xD9, 0xCA, 0x97, 0x18, 0x56, 0x77, 0xC5, 0x3D, 0xE0, 0x31, 0x82, 0x6D, 0xCB, 0x59, 0x48,
    0x6D, 0x32, 0x2C, 0xB1, 0xB5, 0x04, 0xDF, 0x75, 0x23, 0x4D, 0xDF, 0x57, 0xEF, 0x31, 0x91, 0x3A, 0x7D, 0x5E, 0x08,
    0x07, 0x5D, 0x81, 0xF1, 0x78, 0x23, 0x36, 0x1A, 0x89, 0x35, 0xAD, 0x63, 0x73, 0xF3, 0x56, 0xE2, 0xBB, 0x8F, 0x2B,
    0x6F, 0xA3, 0x28, 0xF4, 0x10, 0x25, 0xF2, 0x41, 0xF4, 0x0D, 0xA3, 0x55, 0x7B, 0x0D, 0x2A, 0x4A, 0x70, 0x09, 0x04,
    0x62, 0x7D, 0x7D, 0xB3, 0xE6, 0xDA, 0xBD, 0x34, 0x87, 0xF4, 0xCA, 0xD0, 0xD3, 0x53, 0x10, 0xCB, 0x8A, 0xA6, 0x4B,
    0x1D, 0x3B, 0x4C, 0x69, 0x17, 0x14, 0xA7, 0xDC, 0xC8, 0x15, 0xE6, 0x0D, 0x85, 0x60, 0x03, 0xF0, 0xC1, 0x1E, 0xA1,
    0x18, 0x31, 0xB8, 0xA3, 0x7E, 0x4C, 0x79, 0x52, 0x15, 0x28, 0xEC, 0x32, 0x71, 0xCC, 0x87, 0xE0, 0x31, 0x9F, 0xC4,
    0xAB, 0x3F, 0xD5, 0xC7, 0xF3, 0xB2, 0x53, 0x98, 0xEB, 0x58, 0x83, 0x56, 0x02, 0x85, 0x65, 0x50, 0x7D, 0xF7, 0x3A,
    0x62, 0xE0, 0x20, 0x66, 0xC4, 0x79, 0x4E, 0x2F, 0x61, 0x5E, 0x57, 0x70, 0xA6, 0xCF, 0xD7, 0x4B, 0x29, 0x4A, 0x0F,
    0xC2, 0xEE, 0xB3, 0x5D, 0xD5, 0xD1, 0xE7, 0x3A, 0x99, 0xA7, 0xF5, 0x57, 0xC0, 0x8D, 0xA7, 0x7A, 0xD8, 0x4D, 0x24,
    0x8F, 0x0A, 0x8E, 0x13, 0xDA, 0x8A, 0x6F, 0xB9, 0xCC, 0x34, 0x90, 0x66, 0x5F, 0x06, 0xE6, 0x01, 0xBC, 0x5D, 0x61,
    0xF0, 0x6F, 0xD8, 0x64, 0x2B, 0x7A, 0x67, 0x2E, 0x55, 0xFA, 0xED, 0xB0, 0xD1, 0xDF, 0xAC, 0xE6, 0x80, 0x97, 0x6E,
    0x2A, 0xFA, 0xF7, 0x1F, 0xF6, 0xB5, 0xB9, 0xC9, 0xE2, 0x12, 0x07, 0x9C, 0xB7, 0x30, 0xF1, 0xCF, 0xCA, 0x9A, 0x83,
    0x62, 0xCE, 0x4D, 0x80, 0xF1, 0x80, 0x11, 0xBF, 0x9E, 0x25, 0xF2, 0x12, 0x66, 0xBD, 0xE2, 0x14, 0x5B, 0x0F, 0xA4,
    0x0F, 0x0E, 0xC2, 0x88, 0x60, 0xD3, 0xD5, 0x08, 0x23, 0x78, 0x32, 0xAE, 0x14, 0x3E, 0x7A, 0x6B, 0x18, 0xA3, 0xAA,
    0x53, 0x33, 0xF0, 0x46, 0x81, 0x92, 0x83, 0xDB, 0x80, 0x9D, 0x2E, 0x12, 0xCB, 0xFF, 0xF5, 0x6A, 0xF0, 0xFB, 0x7E,
    0x10, 0x64, 0x9C, 0xAA, 0x98, 0xFE, 0x93, 0xFE, 0x19, 0xDF, 0xBE, 0x76, 0xFA, 0xCB, 0x43, 0x70, 0x33, 0x25, 0xBA,
    0x7F, 0x95, 0xFB, 0x96, 0xEB, 0x46, 0x77, 0x7E, 0xD8, 0x91, 0x5B, 0x7C, 0x5B, 0x2A, 0x69, 0x0D, 0xE7, 0x57, 0x2F,
    0xC3, 0x29, 0x36, 0xF0, 0x78, 0x41, 0xF0, 0x1D, 0x8F, 0x96, 0x8A, 0x6B, 0x07, 0xAE, 0xF9, 0x65, 0xA7, 0x2E, 0x93,
    0x82, 0x02, 0xF4, 0xEE, 0x9A, 0x3F, 0x18, 0xE3, 0x18, 0xDA, 0x17, 0x3C, 0xF4, 0x78, 0x47, 0x4E, 0x20, 0x52, 0x35,
    0x2C, 0x43, 0x40, 0xCC, 0xF2, 0x66, 0x44, 0x51, 0xA7, 0x4B, 0x98, 0xBF, 0x73, 0xAF, 0xCC, 0x0C, 0x2E, 0xF3, 0xA7,
    0x37, 0x55, 0xB4, 0xE7, 0xBD, 0x6D, 0x61, 0x87, 0x3C, 0x4C, 0x82, 0x81, 0xCF, 0xEE, 0x84, 0x0D, 0x15, 0xCE, 0xCF,
    0x98, 0x98, 0xAE, 0x04, 0x6C, 0xD3, 0x35, 0x13, 0x00, 0xB0, 0x2D, 0xBA, 0x09, 0x7B, 0x62, 0x11, 0x55, 0x11, 0x3D,
    0xCD, 0x9D, 0xE8, 0x34, 0xAD, 0x91, 0x0D, 0xC2, 0x0D, 0x65, 0x68, 0x96, 0x23, 0x88, 0xB7, 0xD1, 0x05, 0xFA, 0xFD,
    0xAB, 0x0B, 0x92, 0x5A, 0x2A, 0xE8, 0xF4, 0xA2, 0x48, 0x41, 0x54, 0xCA, 0x6D, 0x72, 0xBC, 0x63, 0xCE, 0xB0, 0x87,
    0x68, 0x67, 0x52, 0x07, 0x89, 0x15, 0x69, 0x47, 0xCB, 0x72, 0xA1, 0xC1, 0x19, 0xA2, 0x3A, 0x03, 0x1E, 0x8A, 0xC7,
    0x3C, 0xD3, 0x8A, 0x6C, 0x95, 0x76, 0x67, 0x6B, 0xD1, 0x51, 0xC0, 0x26, 0xE2, 0x06, 0x65, 0x6F, 0xBB, 0x7E, 0x49,
    0x16, 0xD1, 0xE1, 0x12, 0x65, 0xF6, 0xFA, 0x56, 0x5F, 0x48, 0x47, 0x9F, 0xAB, 0x89, 0xDA, 0xCC, 0x56, 0x0E, 0x48,
    0x16, 0xDB, 0xB4, 0xDB, 0xAF, 0x5C, 0xD8, 0x27, 0x9C, 0x2D, 0xFA, 0x11, 0x96, 0x91, 0x65, 0x8B, 0x0C, 0x17, 0xC5,
    0x16, 0x2F, 0x4D, 0xB9, 0x81, 0xB2, 0x8D, 0x2A, 0x45, 0xAD, 0x0E, 0xFA, 0x24, 0x97, 0x1C, 0x8C, 0x65, 0xFF, 0x83,
    0x37, 0xF5, 0x4D, 0xC0, 0x5C, 0xDD, 0x1B, 0x60, 0x93, 0xF2, 0xD4, 0x5A, 0xE1, 0xDF, 0x6D, 0x82, 0xAF, 0x39, 0xF3,
    0x43, 0x85, 0xF1, 0xD7, 0xBC, 0xD8, 0x66, 0x26, 0x24, 0x82, 0xAE, 0x69, 0xB1, 0x23, 0x34, 0x30, 0x8A, 0xBB, 0x96,
    0xAC, 0xDB, 0x3B, 0xBA, 0x1C, 0x40, 0x43, 0x9F, 0x75, 0x12, 0x00, 0x10, 0xD5, 0x89, 0x02, 0xBC, 0x5A, 0x56, 0x43,
    0x7E, 0x61, 0x57, 0x15, 0x2E, 0xEE, 0xEA, 0x1E, 0x43, 0xFC, 0xFD, 0x70, 0x30,
};

ByteVector LzmaPattern() {
  ByteVector payload;
  for (int i = 0; i < 180; ++i) payload.push_back(std::byte(i * 7 % 23));
  for (int i = 0; i < 6; ++i)
    for (const char c : std::string_view{"flash driver"}) payload.push_back(std::byte(c));
  return payload;
}

ByteVector MakeWords() {
  constexpr std::string_view kWords[] = {"volume", "file", "section", "flash",       "driver",
                                         "image",  " ",    "\n",      {"\0\xff", 2}, "capsule"};
  uint32_t x = 12345;
  ByteVector out;
  while (out.size() < 3000) {
    x = (x * 1103515245 + 12345) & 0x7FFFFFFF;
    for (const char c : kWords[(x >> 16) % std::size(kWords)]) out.push_back(std::byte(c));
  }
  out.resize(3000);
  return out;
}

ByteVector Pe32(std::string_view text) { return test::Section(kPe32, std::as_bytes(std::span{text})); }

ByteVector DriverIn(ByteVector sections) { return test::File(efi::kFlashDriverFileGuid, sections); }

// Only the outcome: what is found lives no longer than its walk.
Status FindDriver(Bytes image) {
  ImageWalk walk;
  return walk.FindFileSection(image, efi::kFlashDriverFileGuid, kPe32).status();
}

std::string FoundText(Bytes image) {
  ImageWalk walk;
  const auto found = walk.FindFileSection(image, efi::kFlashDriverFileGuid, kPe32);
  if (!found) return "(none)";
  return {reinterpret_cast<const char*>(found->data.data()), found->data.size()};
}

class ImageWalkTest : public ::testing::Test {
 protected:
  sim::Firmware firmware;
  sim::Decompression decompression;
  sim::SectionExtractions extractions;
};

TEST_F(ImageWalkTest, FindsTheDriverWhereverAVolumeOrASectionHoldsIt) {
  extractions.Add(kTrustedExtraction);
  const ByteVector nested_volume = test::Volume({DriverIn(Pe32("nested"))});
  const ByteVector padding(4096, std::byte{0x5A});
  struct Case {
    const char* what;
    ByteVector image;
    std::string found;
  };
  const Case cases[] = {
      {"a bare volume", test::Volume({DriverIn(Pe32("bare"))}), "bare"},
      {"after another file", test::Volume({test::File(kOtherFile, Pe32("other")), DriverIn(Pe32("second"))}), "second"},
      {"a volume after 4096 other bytes", test::Join({padding, test::Volume({DriverIn(Pe32("later"))})}), "later"},
      {"the second volume", test::Join({test::Volume({}), test::Volume({DriverIn(Pe32("two"))})}), "two"},
      {"an extended header", test::Volume({DriverIn(Pe32("extended"))}, {.extended_header_size = 20}), "extended"},
      {"a large file", test::Volume({test::File(efi::kFlashDriverFileGuid, Pe32("large file"), {.large = true})}),
       "large file"},
      {"a large section",
       test::Volume({DriverIn(test::Section(kPe32, std::as_bytes(std::span{"large"}).first(5), {.large = true}))}),
       "large"},
      {"a volume image file",
       test::Volume({test::File(kOtherFile, test::Section(kFirmwareVolumeImage, nested_volume),
                                {.type = test::kVolumeImageFile})}),
       "nested"},
      {"a trusted GUID-defined section",
       test::Volume({DriverIn(test::GuidedSection(kTrustedExtraction, Pe32("guided")))}), "guided"},
      {"a section of compression type 0", test::Volume({DriverIn(test::CompressionSection(0, Pe32("plain"), 12))}),
       "plain"},
      {"a section of the standard compression",
       test::Volume({DriverIn(test::CompressionSection(1, sim::Decompression::Compress(Pe32("standard")), 12))}),
       "standard"},
      {"after sections of other types",
       test::Volume({DriverIn(test::Sections({test::Section(kRaw, {}), Pe32("third")}))}), "third"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoundText(c.image), c.found) << c.what;
}

TEST_F(ImageWalkTest, PassesOverWhatItMustNotOpen) {
  extractions.Add(kUnknownExtraction);
  extractions.Add(kTrustedExtraction, efi::kAuthenticationTestFailed);
  struct Case {
    const char* what;
    ByteVector image;
    std::string found;
  };
  const Case cases[] = {
      {"a raw file", test::Volume({test::File(efi::kFlashDriverFileGuid, Pe32("raw"), {.type = test::kRawFile})}),
       "(none)"},
      {"a volume that is not on a 4096-byte step",
       test::Join({ByteVector(2048), test::Volume({DriverIn(Pe32("misplaced"))})}), "(none)"},
      {"a GUID-defined section of an extraction that is not the firmware's",
       test::Volume(
           {DriverIn(test::Sections({test::GuidedSection(kUnknownExtraction, Pe32("foreign")), Pe32("own")}))}),
       "own"},
      {"an extraction whose check failed",
       test::Volume({DriverIn(test::Sections({test::GuidedSection(kTrustedExtraction, Pe32("failed")), Pe32("own")}))}),
       "own"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoundText(c.image), c.found) << c.what;
  EXPECT_TRUE(extractions.extracted.size() == 1 && extractions.extracted[0] == kTrustedExtraction)
      << "the foreign extraction is never called";
}

TEST_F(ImageWalkTest, ReadsTheCapsuleHeaderOnlyWhenItsLengthIsTheFiles) {
  const ByteVector image = test::Volume({DriverIn(Pe32("driver"))});
  const ByteVector capsule = test::Capsule(image, 128);
  const CapsuleLayout layout = ReadCapsuleLayout(capsule);
  EXPECT_EQ(layout.image.data(), capsule.data() + 128);
  EXPECT_EQ(layout.image.size(), image.size());
  EXPECT_FALSE(layout.stored_length_differs);

  const ByteVector appended = test::Join({capsule, test::Volume({})});
  EXPECT_TRUE(ReadCapsuleLayout(appended).stored_length_differs);
  EXPECT_EQ(ReadCapsuleLayout(appended).image.data(), appended.data()) << "searched as a bare image";
  const ByteVector cut{capsule.begin(), capsule.end() - 8};
  EXPECT_TRUE(ReadCapsuleLayout(cut).stored_length_differs);

  const ByteVector header_only{capsule.begin(), capsule.begin() + 28};
  EXPECT_EQ(ReadCapsuleLayout(header_only).image.size(), 28u) << "a file of 28 bytes is bare";
  EXPECT_FALSE(ReadCapsuleLayout(header_only).stored_length_differs);
  EXPECT_EQ(ReadCapsuleLayout(image).image.data(), image.data());
}

TEST_F(ImageWalkTest, DecodesLzmaSections) {
  const ByteVector pattern = LzmaPattern();
  const Bytes section = std::as_bytes(std::span{kLzmaSection});
  const ByteVector image = test::Volume({DriverIn(test::CompressionSection(test::kLzmaCompression, section, 256))});
  ImageWalk walk;
  const auto found = walk.FindFileSection(image, efi::kFlashDriverFileGuid, kPe32);
  ASSERT_TRUE(found);
  EXPECT_TRUE(std::ranges::equal(found->data, pattern));

  const ByteVector words = MakeWords();
  const auto decoded = DecodeLzma(std::as_bytes(std::span{kLzmaWords}), words.size());
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(std::ranges::equal(decoded->bytes(), words));
  EXPECT_EQ(DecodeLzma(std::as_bytes(std::span{kLzmaWords}), words.size() - 1).status(), Status::kOutOfResources);
  ByteVector cut{std::as_bytes(std::span{kLzmaWords}).begin(), std::as_bytes(std::span{kLzmaWords}).end() - 40};
  EXPECT_FALSE(DecodeLzma(cut, words.size())) << "a stream that ends early";
}

// Far more than any of them takes when the walk keeps to its budget, and far less than the slowest takes without.
constexpr auto kQuickly = std::chrono::seconds(5);
// lc 8 and lp 4: 4,096 literal coders.
constexpr uint8_t kLargestLiteralTables = 8 + 4 * 9;
constexpr int kManyEmptySections = 50'000;

// Each of these is refused quickly, whatever its lengths say.
TEST_F(ImageWalkTest, RefusesHostileImagesWithoutHanging) {
  extractions.Add(kTrustedExtraction);
  const ByteVector driver = DriverIn(Pe32("driver"));
  auto with = [](ByteVector bytes, size_t offset, auto value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
    return bytes;
  };
  ByteVector deep = Pe32("deep");
  for (int level = 0; level <= ImageWalk::kDeepestNesting; ++level)
    deep = test::GuidedSection(kTrustedExtraction, deep);
  const ByteVector lzma_stream{std::as_bytes(std::span{kLzmaSection}).begin(),
                               std::as_bytes(std::span{kLzmaSection}).end()};
  const ByteVector bomb_stream = with(lzma_stream, 5, uint64_t{0xFFFFFFF0});
  // Each claims 16 MiB that it does not hold, so each fails only after its output has been allocated.
  const ByteVector claims_16_mib =
      test::CompressionSection(test::kLzmaCompression, with(lzma_stream, 5, uint64_t{16 << 20}), 256);
  ByteVector many_claims;
  for (int i = 0; i < 200; ++i) many_claims = test::Sections({many_claims, claims_16_mib});
  // Each decodes to nothing, but with the largest table of literals that a header may ask for (some megabytes).
  ByteVector empty_stream(kLzmaHeaderSize + 6);
  empty_stream[0] = std::byte{kLargestLiteralTables};
  const ByteVector empty_lzma = test::CompressionSection(test::kLzmaCompression, empty_stream, 0);
  ByteVector many_empty;
  for (int i = 0; i < kManyEmptySections; ++i)
    many_empty.insert(many_empty.end(), empty_lzma.begin(), empty_lzma.end());
  const ByteVector volume = test::Volume({driver});
  const size_t file = 72;
  const size_t section = file + 24;
  struct Case {
    const char* what;
    ByteVector image;
    Status expected;
  };
  const Case cases[] = {
      {"an empty image", {}, Status::kNotFound},
      {"a volume of length 0", with(volume, 32, uint64_t{0}), Status::kNotFound},
      {"a volume longer than the image", with(volume, 32, uint64_t{volume.size() + 8}), Status::kNotFound},
      {"a volume of a huge length", with(volume, 32, uint64_t{~0ull}), Status::kNotFound},
      {"an extended header past the volume", with(volume, 52, uint16_t{0xFFF0}), Status::kNotFound},
      {"an extended header of a huge size",
       with(test::Volume({driver}, {.extended_header_size = 20}), 72 + 16, uint32_t{0xFFFFFFF0}), Status::kNotFound},
      {"a file of size 0", with(volume, file + 20, uint8_t{0}), Status::kNotFound},
      {"a file longer than its volume", with(volume, file + 21, uint8_t{0x7F}), Status::kNotFound},
      {"a large file of size 0",
       with(test::Volume({test::File(efi::kFlashDriverFileGuid, Pe32("x"), {.large = true})}), file + 24, uint32_t{0}),
       Status::kNotFound},
      {"a section of size 0", with(volume, section, uint16_t{0}), Status::kNotFound},
      {"a section longer than its file", with(volume, section, uint16_t{0x7FFF}), Status::kNotFound},
      {"a large section of size 0", with(volume, section, uint32_t{0x10FFFFFF}), Status::kNotFound},
      {"a file of 29 bytes", test::Volume({test::File(efi::kFlashDriverFileGuid, ByteVector(5))}), Status::kNotFound},
      {"a compression section under 9 bytes", test::Volume({DriverIn(test::Section(kCompression, ByteVector(3)))}),
       Status::kNotFound},
      {"an LZMA section under 14 bytes",
       test::Volume({DriverIn(test::CompressionSection(test::kLzmaCompression, ByteVector(13), 0))}),
       Status::kNotFound},
      {"an LZMA size bomb",
       test::Volume({DriverIn(test::CompressionSection(test::kLzmaCompression, bomb_stream, 256))}), Status::kNotFound},
      {"200 sections that claim 16 MiB each, before the driver",
       test::Volume({DriverIn(test::Sections({many_claims, Pe32("late")}))}), Status::kSuccess},
      {"50,000 empty LZMA sections with the largest tables, before the driver",
       test::Volume({DriverIn(test::Sections({many_empty, Pe32("late")}))}), Status::kSuccess},
      {"a standard compression that claims 4 GiB",
       test::Volume({DriverIn(
           test::CompressionSection(1, with(sim::Decompression::Compress(Pe32("x")), 4, uint32_t{0xFFFFFFFF}), 12))}),
       Status::kNotFound},
      {"sections nested too deep", test::Volume({DriverIn(deep)}), Status::kNotFound},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FindDriver(c.image), c.expected) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, kQuickly) << c.what;
  }
}

TEST_F(ImageWalkTest, CompressionFailsWithoutTheDecompressionService) {
  const ByteVector image = test::Volume({DriverIn(test::CompressionSection(0, Pe32("plain"), 12))});
  EXPECT_EQ(FindDriver(image), Status::kSuccess);
  sim::Handles::Current().Remove(HandlesWith(efi::DecompressProtocol::kGuid).at(0));
  EXPECT_EQ(FindDriver(image), Status::kNotFound);
}

}  // namespace
}  // namespace velk::update
