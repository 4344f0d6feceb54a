#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {
class FeatureServices;
class SpecialPagesServices;
}  // namespace pdcore

// The command-line forms of special pages, shared by the commands that build a job:
//   --exception FROM-TO:K=V[,K=V]...   pages printed with other settings ("3" for one page)
//   --insert AFTER:K=V[,K=V]...        a sheet inserted after a page (0: before the first)
//   --cover front|back:K=V[,K=V]...    a front or back cover
namespace pdcore::cli {

// Applies one KEYWORD=VALUE (KEYWORD may be a path inside collections) to the settings entry at
// `entry`, checking VALUE as the command checks it for the job; throws BadValue when it cannot.
using ApplyMemberSetting = std::function<void(const FeatureIdWithContext& entry, const std::string& assignment)>;

// Whether the option is one of the three above.
bool IsSpecialPageOption(const std::string& option);

// Adds the special page that `text` describes for `option` as one step of undo. A value that
// cannot be taken throws BadValue (exit status 3) and leaves the special pages as they were.
void ApplySpecialPageOption(FeatureServices& services, SpecialPagesServices& specialPages, const std::string& option,
                            const std::string& text, const ApplyMemberSetting& applyMember);

// The special pages of the job in page order, one line each: what and where, a tab, and the
// settings of the page as KEYWORD=VALUE separated by commas.
std::vector<std::string> DescribeSpecialPages(SpecialPagesServices& specialPages);

// The help text of the three options, for the commands' help.
extern const char* const kSpecialPageOptionsHelp;

}  // namespace pdcore::cli
