/*
 * Holds the built-in page sizes as one constant table and hands it out read-only through GetRows.
 * Each row ties a size enumerator and keyword, the same pair the stock value table names, to
 * several columns: width and length in micrometres, the unit system the size is defined in, sheet
 * or envelope type, an optional PostScript name and a PageMediaSize option name. The table sits in
 * an anonymous namespace, so GetRows is the only way other files reach it. The order the rows
 * appear in is the order callers receive.
 */
#include "pdcore/datamodel/pagesizes/BuiltInPageSizes.h"

namespace pdcore::BuiltInPageSizes {
namespace {

// These short aliases keep the units column narrow. The micrometre columns are exact whichever
// unit a row uses, and the unit records the system the size is defined in. For metric rows the
// values are whole millimetres times 1000, so Env_Dl is 110000 by 220000, which is 110 mm by 220
// mm.
constexpr Units kMillimetres = Units::Millimetres;
// For inch rows the values are inches times 25400. Env_10 is 4.125 in wide, and 4.125 × 25400 =
// 104775. Letter's length of 279400 is 11 × 25400. Tenths of an inch still come out whole:
// 12_6x18_5 is 320040 by 469900, that is 12.6 × 25400 by 18.5 × 25400.
constexpr Units kInches = Units::Inches;
// Two rows can share both dimensions and differ only in type. Postcard_6x9 (6466) is a sheet and
// Env_6x9 (6496) an envelope, yet both are 152400 by 228600.
constexpr DataModelIds::PageSizeTypeEnum kSheet = DataModelIds::PSTE_STANDARD_SIZE;
// This type is set on every row whose keyword starts with Env_ or env-, and also on
// na-number-9-envelope. Env_B5 (6446, envelope) and ISO_B5 (6455, sheet) are both 176000 by
// 250000, and Env_B5 comes earlier in the table.
constexpr DataModelIds::PageSizeTypeEnum kEnvelope = DataModelIds::PSTE_ENVELOPE_SIZE;

// Order matters: sizes with the same dimensions are offered in this order.
// clang-format off
constexpr Row kRows[] = {
    // value keyword width length (micrometres) units type PostScript-name PageMediaSize-option predefined
    {6430, "Letter",                        215900, 279400, kInches,      kSheet,    "Letter",                       "NorthAmericaLetter",                    true},
    {6431, "Tabloid",                       279400, 431800, kInches,      kSheet,    "Tabloid",                      "NorthAmericaTabloid",                   true},
    {6432, "Legal",                         215900, 355600, kInches,      kSheet,    "Legal",                        "NorthAmericaLegal",                     true},
    {6433, "Statement",                     139700, 215900, kInches,      kSheet,    "Statement",                    "NorthAmericaStatement",                 true},
    {6434, "Executive",                     184150, 266700, kInches,      kSheet,    "Executive",                    "NorthAmericaExecutive",                 true},
    {6435, "A3",                            297000, 420000, kMillimetres, kSheet,    "A3",                           "ISOA3",                                 true},
    {6436, "A4",                            210000, 297000, kMillimetres, kSheet,    "A4",                           "ISOA4",                                 true},
    {6437, "A5",                            148000, 210000, kMillimetres, kSheet,    "A5",                           "ISOA5",                                 true},
    {6438, "B4",                            257000, 364000, kMillimetres, kSheet,    "B4",                           "JISB4",                                 true},
    {6439, "B5",                            182000, 257000, kMillimetres, kSheet,    "B5",                           "JISB5",                                 true},
    {6440, "Folio",                         215900, 330200, kInches,      kSheet,    "FanFoldGermanLegal",           "NorthAmericaGermanLegalFanfold",        true},
    {6441, "Env_10",                        104775, 241300, kInches,      kEnvelope, "Env10",                        "NorthAmericaNumber10Envelope",          true},
    {6442, "Env_Dl",                        110000, 220000, kMillimetres, kEnvelope, "EnvDL",                        "ISODLEnvelope",                         true},
    {6443, "Env_C5",                        162000, 229000, kMillimetres, kEnvelope, "EnvC5",                        "ISOC5Envelope",                         true},
    {6444, "Env_C4",                        229000, 324000, kMillimetres, kEnvelope, "EnvC4",                        "ISOC4Envelope",                         true},
    {6445, "Env_C6",                        114000, 162000, kMillimetres, kEnvelope, "EnvC6",                        "ISOC6Envelope",                         true},
    {6448, "ISO_B4",                        250000, 353000, kMillimetres, kSheet,    "ISOB4",                        "ISOB4",                                 true},
    {6446, "Env_B5",                        176000, 250000, kMillimetres, kEnvelope, "EnvISOB5",                     "ISOB5Envelope",                         true},
    {6447, "Env_Monarch",                   98425,  190500, kInches,      kEnvelope, "EnvMonarch",                   "NorthAmericaMonarchEnvelope",           true},
    {6449, "Japanese_Postcard",             100000, 148000, kMillimetres, kSheet,    "Postcard",                     "JapanHagakiPostcard",                   true},
    {6450, "9X11",                          228600, 279400, kInches,      kSheet,    "9x11",                         "NorthAmerica9x11",                      true},
    {6451, "Tabloid_Extra",                 304800, 457200, kInches,      kSheet,    "TabloidExtra",                 "NorthAmericaOversizedTabloid",          false},
    {6515, "12x17_99",                      304800, 456900, kInches,      kSheet,    "12x17_99",                     "NorthAmericaOversizedTabloid",          false},
    {6452, "A6",                            105000, 148000, kMillimetres, kSheet,    "A6",                           "ISOA6",                                 true},
    {6453, "Dbl_Japanese_Postcard_Rotated", 148000, 200000, kMillimetres, kSheet,    "DoublePostcardRotated",        "JapanDoubleHagakiPostcardRotated",      true},
    {6454, "B6_Jis",                        128000, 182000, kMillimetres, kSheet,    "B6",                           "JISB6",                                 true},
    {6455, "ISO_B5",                        176000, 250000, kMillimetres, kSheet,    "ISOB5",                        "ISOB5",                                 false},
    {6456, "Env_A7",                        133350, 184150, kInches,      kEnvelope, nullptr,                        "NorthAmericaA7Envelope",                false},
    {6457, "SRA3",                          320000, 450000, kMillimetres, kSheet,    "SRA3",                         "ISOSRA3",                               true},
    {6458, "Oversized_A4",                  223000, 297000, kMillimetres, kSheet,    "223x297mm",                    "OtherMetricOversizedA4",                false},
    {6459, "5X7",                           127000, 177800, kInches,      kSheet,    nullptr,                        "NorthAmerica5x7",                       true},
    {6460, "B6",                            125000, 176000, kMillimetres, kSheet,    "ISOB6",                        "ISOB6",                                 false},
    {6461, "8x10",                          203200, 254000, kInches,      kSheet,    "8x10",                         "NorthAmerica8x10",                      true},
    {6462, "Indexcard_3x5",                 76200,  127000, kInches,      kSheet,    nullptr,                        "NorthAmerica3x5IndexCard",              false},
    {6511, "Postcard_3_5x5_5",              88900,  139700, kInches,      kSheet,    nullptr,                        "NorthAmerica3.5x5.5Postcard",           false},
    {6463, "Postcard_4x6",                  101600, 152400, kInches,      kSheet,    nullptr,                        "NorthAmerica4x6Postcard",               false},
    {6464, "Postcard_4_5x6",                114300, 152400, kInches,      kSheet,    nullptr,                        "NorthAmerica4.5x6Postcard",             false},
    {6465, "Postcard_5x7",                  127000, 177800, kInches,      kSheet,    nullptr,                        "NorthAmerica5x7Postcard",               false},
    {6466, "Postcard_6x9",                  152400, 228600, kInches,      kSheet,    nullptr,                        "NorthAmerica6x9Postcard",               false},
    {6467, "7x10",                          177800, 254000, kInches,      kSheet,    "7x10",                         "NorthAmerica7x10",                      false},
    {6468, "8x13",                          203200, 330200, kInches,      kSheet,    "8x13",                         "NorthAmerica8x13",                      false},
    {6469, "9x14",                          228600, 355600, kInches,      kSheet,    "9x14",                         "NorthAmerica9x14",                      false},
    {6470, "Marlenfold",                    234950, 298450, kInches,      kSheet,    nullptr,                        "NorthAmerica9.25x11.75Marlenfold",      false},
    {6471, "9_5x11",                        241300, 279400, kInches,      kSheet,    "9.5x11",                       "NorthAmerica9.5x11",                    false},
    {6472, "2Up_6x9",                       241300, 317500, kInches,      kSheet,    "TwoUp6x9",                     "NorthAmerica2Up6x9",                    false},
    {6473, "11x15",                         279400, 381000, kInches,      kSheet,    nullptr,                        "NorthAmerica11x15",                     false},
    {6474, "12x18_5",                       304800, 469900, kInches,      kSheet,    "12x18.5",                      "NorthAmerica12x18.5",                   false},
    {6475, "12x19",                         304800, 482600, kInches,      kSheet,    nullptr,                        "NorthAmerica12x19",                     false},
    {6476, "12_6x18_5",                     320040, 469900, kInches,      kSheet,    "12.6x18.5",                    "NorthAmerica12.6x18.5",                 false},
    {6477, "12_6x19_2",                     320040, 487680, kInches,      kSheet,    nullptr,                        "NorthAmerica12.6x19.2",                 false},
    {6478, "13x18",                         330200, 457200, kInches,      kSheet,    nullptr,                        "NorthAmerica13x18",                     false},
    {6479, "13x19",                         330200, 482600, kInches,      kSheet,    nullptr,                        "NorthAmerica13x19",                     false},
    {6513, "12_99x18",                      329800, 457200, kInches,      kSheet,    nullptr,                        "NorthAmerica13x18",                     false},
    {6514, "12_99x19",                      329800, 482600, kInches,      kSheet,    nullptr,                        "NorthAmerica13x19",                     false},
    {6480, "ISO_B3",                        353000, 500000, kMillimetres, kSheet,    "ISOB3",                        "ISOB3",                                 true},
    {6481, "Oversized_A5",                  161000, 210000, kMillimetres, kSheet,    "OversizedA5",                  "OtherMetricOversizedA5",                false},
    {6482, "215x315",                       215000, 315000, kMillimetres, kSheet,    "SpanishXE",                    "OtherMetric215x315",                    false},
    {6483, "SRA4",                          225000, 320000, kMillimetres, kSheet,    "SRA4",                         "ISOSRA4",                               false},
    {6484, "8K_267x388",                    267000, 388000, kMillimetres, kSheet,    "KAI8",                         "OtherMetric8K267x388",                  false},
    {6485, "8K_270x390",                    270000, 390000, kMillimetres, kSheet,    "8K",                           "OtherMetric8K270x390",                  false},
    {6486, "16K_194x267",                   194000, 267000, kMillimetres, kSheet,    "KAI16",                        "OtherMetric16K194x267",                 false},
    {6487, "16K_195x270",                   195000, 270000, kMillimetres, kSheet,    "16K",                          "OtherMetric16K195x270",                 false},
    {6488, "210x270",                       210000, 270000, kMillimetres, kSheet,    "210x270mm",                    "OtherMetric210x270",                    false},
    {6489, "210x330",                       210000, 330000, kMillimetres, kSheet,    "210x330mm",                    "OtherMetricA4Plus",                     true},
    {6490, "215x275",                       215000, 275000, kMillimetres, kSheet,    "215x275mm",                    "OtherMetric215x275",                    false},
    {6491, "220x330",                       220000, 330000, kMillimetres, kSheet,    "StandardSize",                 "OtherMetric220x330",                    false},
    {6492, "226x310",                       226000, 310000, kMillimetres, kSheet,    "226x310mm",                    "OtherMetric226x310",                    false},
    {6493, "252x358",                       252000, 358000, kMillimetres, kSheet,    "SB4",                          "OtherMetric252x358",                    false},
    {6494, "310x432",                       310000, 432000, kMillimetres, kSheet,    "310x432mm",                    "OtherMetric310x432",                    false},
    {6495, "328x453",                       328000, 453000, kMillimetres, kSheet,    nullptr,                        "OtherMetric328x453",                    false},
    {6496, "Env_6x9",                       152400, 228600, kInches,      kEnvelope, "6x9ClosedBookletEnvelope",     "NorthAmerica6x9Envelope",               false},
    {6497, "Env_9x12",                      228600, 304800, kInches,      kEnvelope, "9x12",                         "NorthAmerica9x12Envelope",              false},
    {6499, "Env_220x312",                   220000, 312000, kMillimetres, kEnvelope, "220x312ClosedBookletEnvelope", "OtherMetric220x312Envelope",            false},
    {6500, "Env_Open_Cat_6x9",              152400, 273050, kInches,      kEnvelope, "6x9OpenCatalogEnvelope",       "NorthAmerica6x9EnvelopeOpenCatalog",    false},
    {6501, "Env_Open_Cat_7x10",             177800, 304800, kInches,      kEnvelope, "7x10OpenCatalogEnvelope",      "NorthAmerica7x10EnvelopeOpenCatalog",   false},
    {6502, "Env_Open_Cat_178x254",          178000, 287000, kMillimetres, kEnvelope, "178x254OpenCatalogEnvelope",   "OtherMetric178x254EnvelopeOpenCatalog", false},
    {6503, "Env_Open_Cat_C5",               162000, 262000, kMillimetres, kEnvelope, "C5OpenCatalogEnvelope",        "OtherMetricC5EnvelopeOpenCatalog",      false},
    {6504, "215x330",                       215000, 330000, kMillimetres, kSheet,    nullptr,                        "OtherMetric215x330",                    false},
    {6505, "5_5x7",                         139700, 177800, kInches,      kSheet,    nullptr,                        "NorthAmerica5.5x7",                     false},
    {6506, "Env_5_5",                       111125, 146050, kInches,      kEnvelope, nullptr,                        "NorthAmericaNumber5.5Envelope",         false},
    {6507, "Env_6_75",                      92075,  165100, kInches,      kEnvelope, "EnvPersonal",                  "NorthAmericaPersonalEnvelope",          true},
    {6508, "env-choukei-3-gou-120x235",     120000, 235000, kMillimetres, kEnvelope, "EnvChou3",                     "JapanChou3Envelope",                    true},
    {6509, "env-choukei-4-gou-90x205",      90000,  205000, kMillimetres, kEnvelope, "EnvChou4",                     "JapanChou4Envelope",                    true},
    {6510, "na-number-9-envelope",          98425,  225425, kInches,      kEnvelope, "Env9",                         "NorthAmericaNumber9Envelope",           true},
    {6512, "8_5x13_4",                      215900, 342900, kInches,      kSheet,    nullptr,                        "NorthAmerica8.5x13.4",                  false},
};
// clang-format on

}  // namespace

// Returns all 85 rows: one for each value from 6430 to 6515 except 6498, which matches the size
// names of the first two stock value runs. The run at 6730 (Custom, Transient, Mixed_Sizes) has no
// rows. Same-size rows keep their table order, so 5X7 (6459) is returned before Postcard_5x7
// (6465), although both are 127000 by 177800. The rows are not sorted by value: 6448 precedes 6446
// and 6515 sits right after 6451. So value − 6430 is not a row index, and a lookup by value cannot
// bisect.
std::span<const Row> GetRows() noexcept {
    // kRows is constexpr at namespace scope, so it has static storage and the span stays valid for
    // the life of the program. Building a span from an array cannot throw, which is why noexcept
    // holds. Readers of the rows must handle a null PostScript name, as on 5X7 and Env_A7. They
    // must also handle a PageMediaSize name shared by several rows: Tabloid_Extra and 12x17_99
    // both carry NorthAmericaOversizedTabloid, and 13x18 and 12_99x18 both carry
    // NorthAmerica13x18.
    return kRows;
}

}  // namespace pdcore::BuiltInPageSizes
