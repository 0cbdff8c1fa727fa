// The form set and the form ids that the driver expects of every board.
#pragma once

#include <array>

#include "uefi/hii.h"

namespace velk::engine {

inline constexpr Guid kBoardFormSet = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// The form that links the main forms together. It is never shown itself.
inline constexpr efi::FormId kRootForm = 10001;

inline constexpr efi::FormId kFavouritesForm = 10003;
inline constexpr efi::FormId kStartForm = 10004;
inline constexpr efi::FormId kTuningForm = 10009;
inline constexpr efi::FormId kMemoryTimingForm = 10409;
inline constexpr efi::FormId kAdvancedForm = 10010;
inline constexpr efi::FormId kMonitorForm = 10013;
inline constexpr efi::FormId kBootForm = 10015;
inline constexpr efi::FormId kToolForm = 10017;
inline constexpr efi::FormId kExitForm = 10018;

inline constexpr std::array kMainForms{kFavouritesForm, kStartForm, kTuningForm, kAdvancedForm,
                                       kMonitorForm,    kBootForm,  kToolForm,   kExitForm};

}  // namespace velk::engine
