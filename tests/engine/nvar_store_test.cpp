/*
 * Checks the lookup of a variable in a raw NVAR image, and how stored defaults are laid over the
 * defaults of the controls. Small builders put the images together byte by byte, so each row of
 * the first test can break one rule of the format. The second test stores such records in a
 * firmware variable and opens the sample settings to see them take effect.
 */
#include "engine/variables/nvar_store.h"

#include "base/text.h"
#include "engine/variables/defaults.h"
#include "engine_fixture.h"

namespace velk::engine {
namespace {

using sim::ByteVector;
using sim::ToVector;
using test::Join;

constexpr VariableId kWanted{u"A", test::kFormSetGuid};
constexpr int kNoNext = 0xFFFFFF;
constexpr int kLiveAscii = 0x82;
constexpr int kLiveData = 0x88;
constexpr int kLiveOwnGuid = 0x84;
constexpr int kExtended = 0x10;

// The header is ten bytes: the signature, a 16-bit size that includes the header, a 24-bit link
// and the flags, low bytes first. The link is a distance from the start of its own record, so 14
// in a `Simple` record (10 + 4 bytes) leads to the record right behind it.
ByteVector Record(int flags, const ByteVector& body, int next = kNoNext) {
  const int size = 10 + static_cast<int>(body.size());
  return Join({BytesFrom({'N', 'V', 'A', 'R', size, size >> 8, next, next >> 8, next >> 16, flags}), body});
}

ByteVector Simple(int data, int next = kNoNext) { return Record(kLiveAscii, BytesFrom({0, 'A', 0, data}), next); }

ByteVector Summed(int data, int error) {
  // The checksum makes flags, size and body add up to `error` modulo 256, so only 0 is valid. For
  // data 2 the sum is 146 + 18 + 65 + 2 + 1 + 4 = 236 and the checksum 20, together 256.
  const int sum = (kLiveAscii | kExtended) + 18 + 'A' + data + 1 + 4;
  return Record(kLiveAscii | kExtended, BytesFrom({0, 'A', 0, data, 1, error - sum, 4, 0}));
}

ByteVector Spelled(const VariableId& id, const ByteVector& data) {
  const std::u16string name{id.name};
  return Record(kLiveOwnGuid, Join({ToVector(BytesOf(id.vendor)), ToVector(TerminatedBytesOf(name)), data}));
}

TEST(NvarStore, FindsTheNewestValidCopy) {
  // A broken link does not always cost the record: one that leads to zero bytes leaves the old
  // data in force, while one that leads into its own record makes the search go on to the next.
  // Erased bytes end the search, so the good record behind them is not found.
  const struct {
    const char* name;
    ByteVector records;
    std::optional<ByteVector> data;
  } cases[] = {
      {"own GUID, wide name", Spelled(kWanted, BytesFrom({1})), BytesFrom({1})},
      {"other GUID", Spelled({u"A"}, BytesFrom({1})), std::nullopt},
      {"two links", Join({Simple(1, 14), Simple(2, 14), Record(kLiveData, BytesFrom({3, 4}))}), BytesFrom({3, 4})},
      {"link to rubbish", Join({Simple(1, 14), ByteVector(12)}), BytesFrom({1})},
      {"link into itself", Join({Simple(1, 2), Simple(2)}), BytesFrom({2})},
      {"deleted", Join({Record(0x02, BytesFrom({0, 'A', 0, 1})), Simple(2)}), BytesFrom({2})},
      {"checksum", Join({Summed(1, 1), Summed(2, 0)}), BytesFrom({2})},
      {"unterminated name", Record(kLiveAscii, BytesFrom({0, 'A'})), std::nullopt},
      {"GUID index outside", Record(kLiveAscii, BytesFrom({9, 'A', 0, 1})), std::nullopt},
      {"extended header too long", Record(kLiveAscii | kExtended, BytesFrom({0, 'A', 0, 0, 99, 0})), std::nullopt},
      {"erased", Join({ByteVector(16, std::byte{0xFF}), Simple(1)}), std::nullopt},
  };
  for (const auto& each : cases) {
    // The GUID goes at the very end of the image, where index 0 of the records looks for it. Index
    // 9 would lie outside.
    const ByteVector image = Join({each.records, ToVector(BytesOf(kWanted.vendor))});
    const auto found = NvarGetVariable(NvarInitStore(image), kWanted);
    EXPECT_EQ(found ? std::optional{ToVector(*found)} : std::nullopt, each.data) << each.name;
  }
}

using DefaultStores = EngineTest;

TEST_F(DefaultStores, OverruleTheControlsDefaultsButNeverThePasswords) {
  const VariableId passwords = Variables()[kPasswordVariable].id();
  ByteVector expected(kPasswordVariableSize, std::byte{1});
  firmware.variables.Set(passwords, expected);
  firmware.variables.Set({u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid},
                         Join({Spelled(passwords, ByteVector(kPasswordVariableSize, std::byte{2})),
                               Spelled(ScriptedDriver::kStore, BytesFrom({0, 0, 42}))}));
  OpenSampleSettings();

  // Only the last byte of the password variable takes the stored default; the bytes before it keep
  // the 1 from the variable itself.
  expected.back() = std::byte{2};
  EXPECT_EQ(ToVector(StdDefaultsCache().View(kPasswordVariable)), expected);
  const uint32_t store = Control(kPort).variable_index;
  // The stored record is three bytes long and overrules only those; the two after it keep the
  // defaults of the controls.
  EXPECT_EQ(ToVector(StdDefaultsCache().View(store).first(5)), BytesFrom({0, 0, 42, 0x25, 7}));
  EXPECT_EQ(ToVector(MfgDefaultsCache().View(store).first(5)), BytesFrom({0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace velk::engine
