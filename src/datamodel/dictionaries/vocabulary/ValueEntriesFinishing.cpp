/*
 * Supplies the finishing value runs and feeds them into the value dictionary the same way the
 * colour runs are fed in. FinishingValueRuns owns the static table, and AddFinishingEntries passes
 * it whole to AddRuns. The runs cover feature 144, feature 147 and a block of features from 314 to
 * 459.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Finishings, the finishing user interface and job offset.
std::span<const ValueRun> FinishingValueRuns() {
    // From 8020 to 8066, each run's first number is the previous run's first number plus that
    // run's count of names: 8020 has 3 names, so the next run starts at 8023, and 8023 has 4, so
    // the next starts at 8027. No numbers lie free between these runs, and the block ends at 8067,
    // before 8080. Several features take values from more than one run: 315 from 8020 and 8065,
    // 410 from 8039 and 8059, 314 from 8061 and 8066, and 323 from 8040, 8048 and 8058.
    static const ValueRun runs[] = {
        // clang-format off
        // finishings
        {6250, {144}, AVTE_OPTION, {
            "W:3", "W:7", "13", "14", "20", "21", "22", "23", "28", "29", "30", "31", "32", "33", "34", "35", "93",
            "94", "96", "95", "90", "91", "92", "1011", "1008", "50", "52", "110", "111", "1000", "1001", "1003",
            "1004", "1005", "1012", "2000", "2001"
        }},
        // job-offset
        {6360, {147}, AVTE_OPTION, {"none", "offset-job", "offset-set", "offset-subset"}},
        // vndr-ui-finshing-hole-punch
        {8020, {315}, AVTE_OPTION, {"vndr-90", "vndr-91", "vndr-92"}},
        // vndr-ui-finshing-1-staple
        {8023, {317}, AVTE_OPTION, {"vndr-20", "vndr-21", "vndr-22", "vndr-23"}},
        // vndr-ui-finshing-center-staple
        {8027, {318}, AVTE_OPTION, {"vndr-32", "vndr-33", "vndr-34", "vndr-35"}},
        // vndr-ui-finshing-2-staples
        {8031, {319}, AVTE_OPTION, {"vndr-28", "vndr-29", "vndr-30", "vndr-31"}},
        // vndr-ui-finshing-2-hole-punch, vndr-ui-finshing-3-hole-punch, vndr-ui-finshing-4-hole-punch
        {8035, {320, 321, 322}, AVTE_OPTION, {"vndr-93", "vndr-94", "vndr-96", "vndr-95"}},
        // vndr-ui-finshing-booklet
        {8039, {410}, AVTE_OPTION, {"vndr-111"}},
        // vndr-ui-finshing-fold
        {8040, {323}, AVTE_OPTION, {"1000", "1001", "1003", "1004", "1005", "1012"}},
        // vndr-ui-finshing-z-fold
        {8046, {324}, AVTE_OPTION, {"vndr-1008", "vndr-1011"}},
        // vndr-ui-finshing-z-fold, vndr-ui-finshing-fold
        {8048, {324, 323}, AVTE_OPTION, {"vndr-z-fold-on"}},
        // vndr-ui-finshing-bind
        {8049, {326}, AVTE_OPTION, {"vndr-50", "vndr-52", "vndr-bind-on"}},
        // vndr-ui-finshing-multi-staple
        {8052, {327}, AVTE_OPTION, {"vndr-multi-staple-1", "vndr-multi-staple-2", "vndr-multi-staple-center"}},
        // vndr-ui-finshing-multi-punch
        {8055, {328}, AVTE_OPTION, {"vndr-multi-punch-2", "vndr-multi-punch-3", "vndr-multi-punch-4"}},
        // vndr-ui-finshing-fold
        {8058, {323}, AVTE_OPTION, {"vndr-bifold-multi-staple"}},
        // vndr-ui-finshing-booklet
        {8059, {410}, AVTE_OPTION, {"vndr-110"}},
        // vndr-ui-finshing-booklet-layout
        {8060, {411}, AVTE_OPTION, {"vndr-booklet-layout"}},
        // vndr-ui-finshing-simple-staple
        {8061, {314}, AVTE_OPTION, {"vndr-20", "vndr-28", "vndr-2000", "vndr-2001"}},
        // vndr-ui-finshing-hole-punch
        {8065, {315}, AVTE_OPTION, {"vndr-holepunch-on"}},
        // vndr-ui-finshing-simple-staple
        {8066, {314}, AVTE_OPTION, {"vndr-2002"}},
        // vndr-ui-finshing-branch
        {8080, {414}, AVTE_OPTION, {"vndr-branch-fold", "vndr-branch-no-fold"}},
        // vndr-ui-offset
        {8380, {459}, AVTE_OPTION, {
            "vndr-ui-offset-none", "vndr-ui-offset-set", "vndr-ui-offset-subset", "vndr-ui-offset-set-and-subset"
        }},
        // clang-format on
    };
    // The span refers to the static table, so it stays valid after this function returns.
    return runs;
}

}  // namespace vocabulary

// The ValueDictionary constructor calls this builder as the next one after AddColorEntries.
void ValueDictionary::AddFinishingEntries() {
    AddRuns(vocabulary::FinishingValueRuns());
}

}  // namespace pdcore
