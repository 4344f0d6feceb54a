#pragma once

#include <cstdint>

// The numbers of the restriction features and values, and of the texts the restriction
// descriptions are built from. The feature and value numbers are those of the vocabulary.
namespace pdcore::CbrIds {

// Features.
inline constexpr std::int32_t kColorEffectsType = 115;
inline constexpr std::int32_t kColorOutputCorrection = 143;
inline constexpr std::int32_t kChangeCounter = 608;
inline constexpr std::int32_t kContextBasedRestrictions = 609;
inline constexpr std::int32_t kContext = 610;
inline constexpr std::int32_t kUserName = 611;
inline constexpr std::int32_t kApplications = 612;
inline constexpr std::int32_t kApplicationsAllBut = 613;
inline constexpr std::int32_t kJobCreationTimes = 614;
inline constexpr std::int32_t kDaysOfWeek = 615;
inline constexpr std::int32_t kDayTimePeriods = 616;
inline constexpr std::int32_t kRestricted = 617;
inline constexpr std::int32_t kRestrictedAllBut = 618;
inline constexpr std::int32_t kOperations = 619;
inline constexpr std::int32_t kUserRestricted = 625;
inline constexpr std::int32_t kTimeRestricted = 626;
inline constexpr std::int32_t kCreatorNamePdl = 628;

// Values.
inline constexpr std::int32_t kOperationsValue = 8745;
inline constexpr std::int32_t kSunday = 8775;
inline constexpr std::int32_t kSaturday = 8781;
inline constexpr std::int32_t kUnknownApplication = 8835;

// Texts of the string table ([strings] section); each has an English fallback in CbrTexts.
inline constexpr unsigned kTextEveryDay = 8801;
inline constexpr unsigned kTextAllDay = 8802;
inline constexpr unsigned kTextTimeSpan = 8803;            // "%s to %s"
inline constexpr unsigned kTextDaysAndTimes = 8804;        // "%s, %s" (days, then times)
inline constexpr unsigned kTextNotAllowed = 8805;          // "%s: %s is not allowed"
inline constexpr unsigned kTextOnlyAllowed = 8806;         // "%s: only %s is allowed"
inline constexpr unsigned kTextForApplications = 8807;     // "when printing from %s"
inline constexpr unsigned kTextExceptApplications = 8808;  // "when printing from any application but %s"
inline constexpr unsigned kTextForUser = 8809;             // "for %s"
inline constexpr unsigned kTextRestrictedBy = 8810;        // "Restricted by your administrator: %s"
inline constexpr unsigned kTextNoRestrictions = 8811;      // "No restrictions apply."
inline constexpr unsigned kTextOr = 8812;                  // "or", between values

}  // namespace pdcore::CbrIds
