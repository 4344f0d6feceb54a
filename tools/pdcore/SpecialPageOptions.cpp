/*
 * Parses and applies the --exception, --insert and --cover options and describes the special pages
 * a job holds. An option value splits at its first ':' into where the page goes and a list of
 * KEYWORD=VALUE assignments. ApplySpecialPageOption creates the entry, passes each assignment to
 * the caller's applyMember with the entry's location, then adds the entry, all inside one group
 * transaction that is committed only after every step succeeded. A failure while filling a new
 * exception or insert deletes that entry again. DescribeSpecialPages reads the entries back
 * through a summary list and lists each one's member settings, leaving out its page fields.
 */
#include "SpecialPageOptions.h"

#include <charconv>
#include <cstdint>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/datamodel/specialpages/SpecialPageItemList.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"
#include "pdcore/datamodel/specialpages/SpecialPagesSummaryItemList.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore::cli {

namespace {

struct ParsedOption {
    std::string where;                     // before the first ':'
    std::vector<std::string> assignments;  // KEYWORD=VALUE each
};

// "3-5:media-type=glossy,sides=one-sided". A piece without '=' belongs to the value before it,
// so values that hold commas (a resolution "600,600,3") stay whole.
ParsedOption Parse(const std::string& option, const std::string& text) {
    // Without a colon, where is the whole text and there are no assignments.
    ParsedOption parsed;
    const std::size_t colon = text.find(':');
    parsed.where = text.substr(0, colon);
    if (colon == std::string::npos) return parsed;
    const std::string settings = text.substr(colon + 1);
    std::size_t start = 0;
    // The "<=" test lets an empty tail count as one piece, so "3-5:" yields an empty piece, which
    // is refused. A trailing comma glues "," onto the last value. For example,
    // "3-5:x=600,600,3,y=one" gives where "3-5" and the assignments "x=600,600,3" and "y=one".
    while (start <= settings.size()) {
        std::size_t end = settings.find(',', start);
        if (end == std::string::npos) end = settings.size();
        const std::string piece = settings.substr(start, end - start);
        // A piece containing '=' always starts a new assignment. A piece without '=' is glued back
        // onto the previous one with its comma, except as the first piece, where it is refused.
        if (piece.find('=') != std::string::npos || parsed.assignments.empty()) {
            if (piece.find('=') == std::string::npos) {
                throw BadValue(option + " expects KEYWORD=VALUE after the ':', not " + Quote(piece));
            }
            parsed.assignments.push_back(piece);
        } else {
            parsed.assignments.back() += "," + piece;
        }
        start = end + 1;
    }
    return parsed;
}

// Parsed as unsigned, so "", "-1" and "7x" are refused. lowest is 1 for exception pages and 0 for
// inserts, and the upper limit is 2147483647.
std::uint32_t ParsePage(const std::string& text, const std::string& option, std::uint32_t lowest) {
    std::uint32_t page = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || page < lowest ||
        page > 2147483647u) {
        throw BadValue(Quote(text) + " is not a page number (" + std::to_string(lowest) + " to 2147483647) for " +
                       option);
    }
    return page;
}

PageRange ParseRange(const std::string& text, const std::string& option) {
    // "7" gives the range 7 to 7, and "3-5" gives 3 to 5. "3-" and "-5" leave an empty part that
    // ParsePage refuses, and "5-3" is refused because it ends before it begins.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const std::uint32_t page = ParsePage(text, option, 1);
        return PageRange(page, page);
    }
    const std::uint32_t from = ParsePage(text.substr(0, dash), option, 1);
    const std::uint32_t to = ParsePage(text.substr(dash + 1), option, 1);
    if (from > to) throw BadValue(Quote(text) + " ends before it begins for " + option);
    return PageRange(from, to);
}

// Sets the members of a new entry; a failure removes the entry again before it is reported.
template <typename Add>
void FillAndAdd(SpecialPagesServices& specialPages, const SpecialPageItem& item, const ParsedOption& parsed,
                const ApplyMemberSetting& applyMember, Add&& add) {
    // Members are written at the temporary item's location before add runs, so the entry goes in
    // with its settings. Any exception, including one from add, deletes the item and is rethrown
    // unchanged.
    try {
        for (const std::string& assignment : parsed.assignments) applyMember(item.GetLocation(), assignment);
        add();
    } catch (...) {
        specialPages.DeleteItem(item);
        throw;
    }
}

// Builds a comma-separated KEYWORD=VALUE list from the entry's feature elements, skipping
// non-feature attributes and the features in skipped. Nested collections recurse with a "KEYWORD/"
// prefix and an empty skip list, so only top-level page fields are left out. A list of values is
// joined with spaces.
std::string Members(const ListOfAttributes& entry, const std::vector<FeatureId>& skipped, const std::string& prefix) {
    std::string text;
    for (const auto& element : entry.GetElements()) {
        const AttributeId& id = element->GetAttributeId();
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) continue;
        const auto& feature = static_cast<const FeatureId&>(id);
        bool skip = false;
        // A linear search over skipped for each element.
        for (const FeatureId& page : skipped) skip = skip || page == feature;
        if (skip) continue;
        const std::string name = prefix + feature.GetUniqueName().str();
        const AttributeValue& value = element->GetAttributeValue();
        std::string part;
        if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
            part = Members(static_cast<const ListOfAttributes&>(value), {}, name + "/");
        } else if (value.GetAttributeValueType() == AVTE_LISTOFVALUES) {
            std::string items;
            for (const auto& item : static_cast<const ListOfValues&>(value).GetElements()) {
                if (!items.empty()) items += ' ';
                items += item->GetAttributeValue().GetAsSemaString().str();
            }
            part = name + "=" + items;
        } else {
            part = name + "=" + value.GetAsSemaString().str();
        }
        // A nested collection with no members yields an empty part, which is skipped so no doubled
        // comma appears.
        if (part.empty()) continue;
        if (!text.empty()) text += ',';
        text += part;
    }
    return text;
}

std::string Describe(const SpecialPageItem& item) {
    // An order value not named below falls through to the generic "special page" text.
    switch (item.GetSamePageOrderEnum()) {
        case SpecialPageItem::SPO_FRONT_COVER:
            return "front cover";
        case SpecialPageItem::SPO_BACK_COVER:
            return "back cover";
        case SpecialPageItem::SPO_EXCEPTION:
            return "exception " + item.GetPagesControlString().str();
        case SpecialPageItem::SPO_INSERT:
            return "insert after " + std::to_string(item.GetStartingPage());
    }
    return "special page";
}

}  // namespace

bool IsSpecialPageOption(const std::string& option) {
    return option == "--exception" || option == "--insert" || option == "--cover";
}

void ApplySpecialPageOption(FeatureServices& services, SpecialPagesServices& specialPages, const std::string& option,
                            const std::string& text, const ApplyMemberSetting& applyMember) {
    const ParsedOption parsed = Parse(option, text);
    // One limit serves both exceptions and inserts, and it appears in the refusal message.
    constexpr std::uint32_t kMaximum = SpecialPageItemList::kMaximumEntries;
    // The steps of one option (the entry, each member, adding it) are undone together.
    ScopedTransaction group(services.GetOpenGroupTransactionRef());
    try {
        if (option == "--exception") {
            // A one-page value such as "7" becomes the range 7 to 7, which is passed as a
            // one-element list.
            const PageRange range = ParseRange(parsed.where, option);
            const std::shared_ptr<ExceptionItem> item = specialPages.CreateTemporaryExceptionItem();
            FillAndAdd(specialPages, *item, parsed, applyMember,
                       [&] { specialPages.AddExceptions({range}, kMaximum, *item); });
        } else if (option == "--insert") {
            // 0 is allowed here, and per the help text it places the sheet before the first page.
            const std::uint32_t after = ParsePage(parsed.where, option, 0);
            const std::shared_ptr<InsertItem> item = specialPages.CreateTemporaryInsertItem();
            FillAndAdd(specialPages, *item, parsed, applyMember,
                       [&] { specialPages.AddInserts({after}, kMaximum, *item); });
        } else if (option == "--cover") {
            // The cover is added at once, and its members are then written at its location
            // directly, without FillAndAdd.
            if (parsed.where != "front" && parsed.where != "back") {
                throw BadValue("--cover takes front or back before the ':', not " + Quote(parsed.where));
            }
            const std::shared_ptr<CoverItem> cover =
                specialPages.AddCover(parsed.where == "front" ? CoverItem::COVER_FRONT : CoverItem::COVER_BACK);
            for (const std::string& assignment : parsed.assignments) applyMember(cover->GetLocation(), assignment);
        } else {
            throw UsageError("unknown option " + Quote(option));
        }
    } catch (const ExceptionMaximumSpecialPageItemsExceeded&) {
        // Only the maximum-exceeded exception is turned into a BadValue; every other exception
        // leaves unchanged.
        throw BadValue(option + " " + Quote(text) + ": a job holds at most " + std::to_string(kMaximum) +
                       (option == "--insert" ? " inserts" : " exceptions"));
    }
    // Commit is reached only when every step above completed without an exception.
    group.Commit();
}

std::vector<std::string> DescribeSpecialPages(SpecialPagesServices& specialPages) {
    SpecialPagesSummaryItemList summary;
    // The summary is populated afresh on each call from the current special pages.
    summary.PopulateFromSpecialPages(specialPages);
    std::vector<std::string> lines;
    for (const SpecialPageItemPtr& item : summary.GetItemList()) {
        const ListOfAttributes* entry = item->GetStoredEntry();
        // An item with no stored entry gets an empty settings column after the tab.
        lines.push_back(Describe(*item) + "\t" + (entry == nullptr ? "" : Members(*entry, item->GetPageFields(), "")));
    }
    return lines;
}

const char* const kSpecialPageOptionsHelp =
    "  --exception FROM-TO:KEYWORD=VALUE[,KEYWORD=VALUE]...\n"
    "                       print pages FROM to TO (or one page: --exception 7:...) with other\n"
    "                       settings, e.g. --exception 3-5:media-type=glossy,sides=one-sided;\n"
    "                       the new pages win over an exception already there, and neighbours with\n"
    "                       the same settings become one\n"
    "  --insert AFTER[:KEYWORD=VALUE[,KEYWORD=VALUE]...]\n"
    "                       insert a sheet after page AFTER (0: before the first page)\n"
    "  --cover front|back[:KEYWORD=VALUE[,KEYWORD=VALUE]...]\n"
    "                       add a front or back cover, e.g. --cover front:cover-type=print-front\n"
    "                       A job holds at most 250 exceptions and 250 inserts.\n";

}  // namespace pdcore::cli
