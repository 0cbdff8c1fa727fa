// Optional protocols of the board's other drivers, which the driver calls at fixed points of the start-up.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct BoardKeysProtocol {
  static constexpr Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* reserved;
  // Called with every poll of the start-up keys, so it must not block.
  Status(EFIAPI* Poll)(BoardKeysProtocol* self, size_t reserved);
};

// The folder below "EFI" that holds the operating system's boot manager.
struct BootFolder {
  uint8_t known;  // 1 when `name` is set.
  uint8_t reserved;
  std::array<char16_t, 100> name;
};
static_assert(sizeof(BootFolder) == 202);

struct BoardSetupProtocol {
  static constexpr Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void* reserved;
  void(EFIAPI* SetupEntered)();
  Boolean(EFIAPI* ShouldStartBootManager)();
  Status(EFIAPI* GetBootFolder)(BootFolder* folder);
};

struct BoardBootProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* BeforeImageStarts)();
  void(EFIAPI* AfterImageReturned)();
};

struct TableCopy {
  PhysicalAddress address;
  uint64_t size;
};

// Copies tables to where operating systems look for them below 1 MiB.
struct TableCopyProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  // `copy` may be null.
  Status(EFIAPI* Copy)(const void* table, size_t alignment, size_t size, TableCopy* copy);
};

// Lets a driver put off a reset until the logo has been shown.
struct ResetRequestProtocol {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t pending;
  uint8_t reset_type;
};

// What the board's TPM driver has found out. Setup shows most of the bytes without interpreting them.
struct TpmInformationProtocol {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  std::array<uint8_t, 24> state;
  uint32_t supported_banks;
};

inline constexpr Guid kSha256AlgorithmGuid = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

struct DigestProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;

  std::array<void*, 2> reserved;
  Status(EFIAPI* Hash)(DigestProtocol* self, const Guid* algorithm, size_t count, const void* const* pieces,
                       const size_t* sizes, void* digest);
};

}  // namespace velk::efi
