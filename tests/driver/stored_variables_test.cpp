// Whatever the board and the driver find stored, the machine still starts and setup opens.
#include <random>

#include "driver/setup/setup_test.h"

namespace velk::test {
namespace {

// What the board and the driver read or write on the way into setup, and some that they read only later on.
constexpr VariableId kStoredVariables[] = {
    {u"AuditMode"},
    {u"Boot0001"},
    {u"BootCurrent"},
    {u"BootNext"},
    {u"BootOptionSupport"},
    {u"BootOrder"},
    {u"DeployedMode"},
    {u"Driver0001"},
    {u"DriverOrder"},
    {u"KEK"},
    {u"Key0001"},
    {u"OsIndications"},
    {u"OsIndicationsSupported"},
    {u"PK"},
    {u"PlatformLang"},
    {u"PlatformLangCodes"},
    {u"SecureBoot"},
    {u"SetupMode"},
    {u"Timeout"},
    {u"VendorKeys"},
    {u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid},
    {u"Exitflag", "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid},
    {u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid},
    {u"SetupAction", "28F0D6A3-B147-4C5E-9A82-63E5F1B70D49"_guid},
    {u"AmdSetup", "3A997502-647A-4C82-998E-52EF9486A247"_guid},
    {u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid},
    {u"UserDefaults", "3D6A41E8-72C5-4B09-9E1F-84B0C7D52A63"_guid},
    {u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid},
    {u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid},
    {u"CheckFavDelAll", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid},
    {u"Markl", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid},
    {u"MfgDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid},
    {u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid},
    {u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid},
    {u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid},
    {u"DeleteBootOption", "5E28B9D4-6F13-47CA-8B70-D9A4E15C3F82"_guid},
    {u"DeleteBootOptionRows", "5E28B9D4-6F13-47CA-8B70-D9A4E15C3F82"_guid},
    {u"VelkFirmwareStore", "6B0C3E57-2F8A-4D19-A4E6-91C25D7B3F08"_guid},
    {u"SampleCard", "6B0F3A52-91C7-4E1D-A843-5D27E9C0B614"_guid},
    {u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid},
    {u"DriverHealthCount", "7A0E52C9-D38F-41B6-BC24-95F7A3E1608D"_guid},
    {u"SecureBootSetup", "7B59104A-C00D-4158-87FF-F04D6396A915"_guid},
    {u"SecureVarPresent", "7B59104A-C00D-4158-87FF-F04D6396A915"_guid},
    {u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid},
    {u"DriverEntries", "91C4F7B2-08AD-4E63-B5D9-2F7A60E3C814"_guid},
    {u"FanCalibrateData", "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid},
    {u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid},
    {u"UndiNVData", "A31ABB16-C627-475B-988E-7EE0776740F3"_guid},
    {u"LegacyDev", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid},
    {u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid},
    {u"LegacyGroup", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid},
    {u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid},
    {u"DisabledDevs", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid},
    {u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid},
    {u"LastBoot", "B540A530-6978-4DA7-91CB-7207D764D262"_guid},
    {u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid},
    {u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid},
    {u"VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid},
    {u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid},
    {u"DeleteDriverOption", "C7315A0E-94DB-4286-A3F5-1B68E0D9472C"_guid},
    {u"DeleteDriverOptionRows", "C7315A0E-94DB-4286-A3F5-1B68E0D9472C"_guid},
    {u"OLMKRASetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid},
    {u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid},
    {u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid},
    {u"db", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid},
    {u"dbr", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid},
    {u"dbt", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid},
    {u"dbx", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid},
    {u"DefaultDriverOrder", "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid},
    {u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid},
    {u"ShellAction", "E94B7C15-5A60-4D3F-87C1-0AF2D8B6953E"_guid},
    {u"Dorla", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"DorlaConfig", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"FanCalibrateFlag", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"ForceCsmEnable", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"KeptTimeout", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"ResetPending", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"Setup", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"SetupHWMFeatures", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"VelkPublicResolver", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"VgaNotFoundFlag", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid},
    {u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid},
    {u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid},
    {u"DriveLock", "F4F63529-281E-4040-A313-C1D6766384BE"_guid},
};

// The ways to spoil a variable: a single byte, far too many bytes, meaningless content of a
// middling size, and the same size of content under volatile attributes. The numeric values matter
// too, as they seed the random bytes.
enum class Damage { kShort, kLong, kGarbage, kVolatile };

// Makes the content for one kind of damage. The same kind gives the same bytes in each run, so a
// failing case can be repeated on its own.
sim::ByteVector DamagedBytes(Damage damage) {
  // 16 KiB, or 16384 bytes.
  constexpr size_t kLong = 16 << 10;
  // An odd length, which cannot be split evenly into 16-bit entries: an order of option numbers
  // would get 30 of them and one byte left over.
  constexpr size_t kGarbage = 61;
  switch (damage) {
    case Damage::kShort:
      // Not 1, which a one-byte request such as "EnterVyxUpdate" takes for a request.
      return {std::byte{0xA5}};
    case Damage::kLong:
      return sim::ByteVector(kLong, std::byte{0xA5});
    case Damage::kGarbage:
    // Shares the random content below; what sets this kind apart is the attributes it is stored
    // with.
    case Damage::kVolatile:
      break;
  }
  // The seeds are 2 and 3, so the two kinds get different bytes. The standard fixes the sequence
  // of this generator, which makes the bytes the same with any library.
  std::minstd_rand random{static_cast<uint32_t>(damage)};
  sim::ByteVector bytes(kGarbage);
  // The cast keeps the low eight bits of each number. With seed 2 the first number is 96542, or
  // 0x1791E, and the first byte is 0x1E.
  for (std::byte& byte : bytes) byte = static_cast<std::byte>(random());
  return bytes;
}

// Planted before power-on. Volatile variables such as the default stores come out non-volatile, and the others the
// other way round.
uint32_t DamagedAttributes(Damage damage) {
  // Boot service access alone makes a variable that is lost at a reset and out of the operating
  // system's reach. The other kinds are persistent and also visible at run time.
  return damage == Damage::kVolatile ? efi::kVariableBootServiceAccess : efi::kPersistentRuntime;
}

// Plants at most one damaged variable and then goes all the way into setup, so a failure points at
// a single variable and kind of damage.
class StoredVariableTest : public SetupTest {
 protected:
  // With a boot option, planting a variable after it has been stored.
  void Start(const VariableId& planted = {}, Damage damage = {}) {
    // Added before the damage, so that planting "Boot0001" replaces a good option and is not
    // overwritten by one.
    startup.AddProgram(1, "one");
    // An empty name, the default, plants nothing; the default damage then has no effect.
    if (!planted.name.empty()) firmware.variables.Set(planted, DamagedBytes(damage), DamagedAttributes(damage));
    Enter();
    // A result at this point means that the driver has ended instead of waiting in setup. The
    // assertion leaves this function alone, so a test's own next lines still run.
    ASSERT_FALSE(result.has_value()) << "setup did not open";
    EXPECT_TRUE(Shows(u"Main"));
  }
};

// Guards the table that the damage tests below draw from. A variable newly used on the way into
// setup or out of it fails here until it is added to the table, and from then on it is damaged as
// well. The check runs one way: the table may name variables that this run does not touch.
TEST_F(StoredVariableTest, TheTableHoldsEveryVariableOfTheWayIntoSetupAndOut) {
  Start();
  // Leaving comes before the record is read, so what is used on the way out is covered too.
  Leave();
  // A copy of the reads, to which the writes are added. As a set it holds a variable that was both
  // read and written once.
  std::set<VariableName> used = firmware.variables.reads;
  used.insert_range(firmware.variables.writes);
  for (const VariableName& variable : used) {
    // Name and GUID are compared together, so the same name under another GUID does not pass. On
    // failure the name is printed, which is what has to be added.
    EXPECT_TRUE(std::ranges::contains(kStoredVariables, static_cast<VariableId>(variable)))
        << testing::PrintToString(variable.name);
  }
}

// The parameter pairs one variable of the table with one kind of damage.
class DamagedVariableTest : public StoredVariableTest,
                            public testing::WithParamInterface<std::tuple<VariableId, Damage>> {};

// The checks sit in Start: setup must open and show its main page. Leaving afterwards also takes
// the way out with the damaged variable in place.
TEST_P(DamagedVariableTest, NeitherTheBoardNorTheDriverFailsToStart) {
  const auto [variable, damage] = GetParam();
  Start(variable, damage);
  Leave();
}

// Forms the full product, so a new line in the table adds four tests, one for each kind of damage.
INSTANTIATE_TEST_SUITE_P(Planted, DamagedVariableTest,
                         testing::Combine(testing::ValuesIn(kStoredVariables),
                                          testing::Values(Damage::kShort, Damage::kLong, Damage::kGarbage,
                                                          Damage::kVolatile)));

}  // namespace
}  // namespace velk::test
