#include "boot/board_hooks/secure_boot_page.h"

#include <bearssl.h>
#include <gmock/gmock.h>

#include "boot/board_hooks/signature_lists.h"
#include "boot/setup_data_fixture.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"

namespace velk::boot {
namespace {

using sim::ByteVector;
using enum KeyState;

constexpr Guid kDatabase = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
constexpr size_t kListSize = 16;
constexpr size_t kHeaderSize = 20;
constexpr size_t kSignatureSize = 24;

ByteVector operator+(ByteVector left, const ByteVector& right) {
  left.append_range(right);
  return left;
}

ByteVector List(const ByteVector& certificate) {
  const auto size = static_cast<uint32_t>(sizeof(Guid) + certificate.size());
  return sim::ToVector(BytesOf(kX509SignatureGuid)) + sim::ToVector(BytesOf(std::array{28 + size, 0U, size})) +
         ByteVector(sizeof(Guid)) + certificate;
}

ByteVector List(uint8_t fill, size_t size = 40) { return List(ByteVector(size, std::byte{fill})); }

ByteVector With(size_t offset, uint32_t value) {
  ByteVector list = List(1);
  Ignore(WriteAt(list, offset, value), "the offset lies inside the test's own bytes");
  return list;
}

ByteVector Cut(ByteVector bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(SignatureLists, MalformedListsAreRefusedAndATruncatedTailIsLeftOut) {
  for (const ByteVector& bad : {ByteVector{}, Cut(List(1), 27), Cut(List(1), 83), List(1, 0), With(0, 1),
                                With(kListSize, 0), With(kHeaderSize, 4), With(kSignatureSize, 0),
                                With(kSignatureSize, 57), List(1) + With(0, 1), List(1, 0x20000)}) {
    EXPECT_EQ(ValidateSignatureLists(bad).status(), Status::kSecurityViolation) << bad.size();
  }
  for (const size_t tail : {0, 27, 83}) EXPECT_EQ(ValidateSignatureLists(List(1) + Cut(List(2), tail))->size(), 1u);
  EXPECT_EQ(ValidateSignatureLists(With(kSignatureSize, 28))->front().signature_count, 2u);
}

Status EFIAPI Sha256(efi::DigestProtocol*, const Guid*, size_t, const void* const* data, const size_t* size,
                     void* out) {
  br_sha256_context context;
  br_sha256_init(&context);
  br_sha256_update(&context, *data, *size);
  br_sha256_out(&context, out);
  return Status::kSuccess;
}

class SecureBootPageTest : public SetupDataTest {
 protected:
  void SetKey(const VariableId& id, const ByteVector& keys, const ByteVector& defaults) {
    machine.variables.Set(id, keys);
    machine.variables.Set({std::u16string{id.name} + u"Default"}, defaults);
  }

  static ByteVector States(std::array<KeyState, 6> states) { return sim::ToVector(BytesOf(states)); }

  static ByteVector TestCertificate(const std::string& name) {
    return List(test::ReadFile(test::SourcePath("tests/boot/board_hooks/test_" + name + "_certificate.der")));
  }
};

TEST_F(SecureBootPageTest, ComparesEachKeyVariableWithItsDefaultAndFlagsTestCertificates) {
  SetKey({u"dbt", kDatabase}, List(1) + Cut(List(2), 30), List(1) + List(2));
  SetKey({u"dbr", kDatabase}, List(1), List(1));
  SetKey({u"db", kDatabase}, List(3) + List(1), List(1));
  SetKey({u"KEK"}, List(1) + TestCertificate("signing"), List(2));
  SetKey({u"PK"}, TestCertificate("platform"), TestCertificate("platform"));
  machine.variables.Set({u"SecureBoot"}, BytesOf(uint8_t{1}));
  Cache({u"SetupMode"}, BytesOf(uint8_t{1}));

  UpdateSecureBootKeyState();
  EXPECT_EQ(Cached(kKeyStates), States({kAbsent, kPresent, kDefault, kDefaultAndMore, kPresent, kDefault}));
  EXPECT_THAT(Cached({u"SecureBoot"}), testing::ElementsAre(std::byte{1}));
  EXPECT_THAT(Cached({u"SetupMode"}), testing::ElementsAre(std::byte{0}));

  efi::DigestProtocol service{.Hash = Sha256};
  ASSERT_TRUE(InstallProtocol(service));
  UpdateSecureBootKeyState();
  EXPECT_EQ(machine.variables.Get(kKeyStates),
            States({kAbsent, kPresent, kDefault, kDefaultAndMore, kTestCertificate, kTestCertificate}));
}

TEST_F(SecureBootPageTest, OneMalformedVariableStopsTheUpdate) {
  machine.variables.Set({u"PK"}, With(kSignatureSize, 0));
  UpdateSecureBootKeyState();
  EXPECT_FALSE(machine.variables.Find(kKeyStates));
}

}  // namespace
}  // namespace velk::boot
