/*
 * Exercises the ticket command, which writes the current settings as a JTML job ticket, and the
 * dcdl command, which exports and imports a capabilities file. Tickets are checked against the
 * JTML DTD and must survive an import and rewrite byte for byte. They must also reflect the
 * product's rules and imported starting values, and bad input must be refused with status 3 and an
 * error naming the line or the problem. Further cases check that an external entity in an imported
 * ticket never brings a local file's text into the output, and how unknown options and products
 * are refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

namespace {

using tooltest::Outcome;

Outcome RunTicket(std::vector<std::string> args) {
    return tooltest::RunCommand("ticket", std::move(args));
}

// Files land in the test's temporary folder; an ofstream opened for output truncates, so reusing a
// name replaces the old content.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void ExpectValid(const std::string& ticket) {
    // The parser is built with the DTD from the source data folder, and Parse throws when the
    // ticket does not parse against it, which EXPECT_NO_THROW records as a failure.
    pdcore::MicrosoftXmlParser parser(pdcore::CKString(PDCORE_SOURCE_DATA_DIR "/DTDs/jtml-v02030a.dtd"));
    EXPECT_NO_THROW(parser.Parse(ticket)) << ticket;
}

TEST(TicketCommandTest, TicketsAreValidAndRoundTripToTheSameBytes) {
    // The first case has no arguments and so covers the default settings.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--set", "copies=3", "--set", "sides=two-sided-long-edge"},
        {"--legible", "--set", "output-bin=stacker-1", "--set", "color-effects-type=monochrome-grayscale"},
        {"--set", "sheet-collate=uncollated", "--set", "media-type=labels"},
    };
    for (const auto& args : cases) {
        const Outcome first = RunTicket(args);
        ASSERT_EQ(first.status, 0) << first.err;
        ExpectValid(first.out);
        const std::string file = WriteFile("ticket-round-trip.xml", first.out);
        // Only --legible is carried over to the second run; the --set values must come back from
        // the imported file alone for the bytes to match.
        std::vector<std::string> again = {"--import", file};
        for (const auto& arg : args) {
            if (arg == "--legible") again.push_back(arg);
        }
        const Outcome second = RunTicket(again);
        ASSERT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, first.out);
    }
}

TEST(TicketCommandTest, TheProductsRulesResolveBeforeTheTicketIsWritten) {
    // An envelope size forces envelopes, and envelopes print on one side.
    const Outcome result = RunTicket({"--set", "sides=two-sided-long-edge", "--set", "vndr-media-size-option=Env_10"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Two-sided long edge was asked for, yet one-sided must be written, showing the envelope rule
    // ran before the ticket was produced.
    EXPECT_NE(result.out.find("<sides syntax=\"keyword\">one-sided</sides>"), std::string::npos) << result.out;
}

TEST(TicketCommandTest, ImportedSettingsAreTheStartingPoint) {
    const Outcome saved = RunTicket({"--set", "copies=7"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string file = WriteFile("ticket-start.xml", saved.out);
    // copies=7 must come from the imported ticket and sides from the later --set, so both values
    // must appear.
    const Outcome result = RunTicket({"--import", file, "--set", "sides=two-sided-short-edge"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("<copies syntax=\"integer\">7</copies>"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("<sides syntax=\"keyword\">two-sided-short-edge</sides>"), std::string::npos);
}

TEST(TicketCommandTest, InvalidTicketsAreRefusedWithTheLineAndTheProblem) {
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"bad-syntax.xml",
         "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
         "<job-template-attributes>\n<copies syntax=\"keyword\">3</copies>\n</job-template-attributes></jtml>\n",
         "line 4"},
        {"not-xml.xml", "<jtml>\n<job-template-attributes>", "line 2"},
        {"wrong-group.xml",
         "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
         "<jtml-operation-attributes>\n<copies syntax=\"integer\">3</copies>\n</jtml-operation-attributes></jtml>\n",
         "line 3"},
        {"bad-number.xml",
         "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
         "<job-template-attributes><copies syntax=\"integer\">lots</copies></job-template-attributes></jtml>\n",
         "'lots'"},
        {"bad-number-line.xml",
         "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
         "<job-template-attributes>\n\n<copies syntax=\"integer\">lots</copies></job-template-attributes></jtml>\n",
         "line 5"},
        {"unknown-element.xml",
         "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
         "<job-template-attributes>\n<no-such-thing syntax=\"integer\">1</no-such-thing>\n"
         "</job-template-attributes></jtml>\n",
         "line 4"},
        {"other-root.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE jtml SYSTEM \"jtml-v02030a.dtd\">\n\n<dcdl/>\n",
         "line 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // WriteFile gives each case its own file named after the case.
        const Outcome result = RunTicket({"--import", WriteFile(c.name, c.text)});
        EXPECT_EQ(result.status, 3);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    }
}

TEST(TicketCommandTest, ExternalEntitiesAreNeverLoaded) {
    const std::string secretFile = WriteFile("secret.txt", "top-secret-text");
    const std::string ticket =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE jtml [<!ENTITY secret SYSTEM \"file://" + secretFile +
        "\">]>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\"><jtml-operation-attributes>"
        "<job-name syntax=\"name\">&secret;</job-name></jtml-operation-attributes></jtml>\n";
    const Outcome result = RunTicket({"--import", WriteFile("external-entity.xml", ticket)});
    // Either accepting or refusing the ticket is allowed; the only demand is that the referenced
    // file's text never reaches the output.
    EXPECT_TRUE(result.status == 0 || result.status == 3) << result.err;
    EXPECT_EQ(result.out.find("top-secret-text"), std::string::npos) << result.out;
}

TEST(TicketCommandTest, UnknownOptionsAndProducts) {
    EXPECT_EQ(RunTicket({"--frobnicate"}).status, 2);
    EXPECT_EQ(RunTicket({"--import"}).status, 2);
    // An unknown product is a bad value, not a usage error: status 3 and a message naming it.
    const Outcome unknown = RunTicket({"--product", "no-such-product"});
    EXPECT_EQ(unknown.status, 3);
    EXPECT_NE(unknown.err.find("no-such-product"), std::string::npos) << unknown.err;
    // A product name stepping into the parent folder is refused like an unknown one.
    EXPECT_EQ(RunTicket({"--product", "../sample-office"}).status, 3);
}

TEST(DcdlCommandTest, ExportedFileImportsBackUnchanged) {
    const std::string file = ::testing::TempDir() + "sample-capabilities.xml";
    // Export writes the sample capabilities to a file; importing that file must print exactly the
    // file's bytes, including a copies-range element.
    const Outcome exported = tooltest::RunCommand("dcdl", {"export", file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Outcome imported = tooltest::RunCommand("dcdl", {"import", file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(imported.out, written);
    EXPECT_NE(written.find("<copies-range syntax=\"rangeOfInteger\">"), std::string::npos) << written;

    // A cut-off capabilities document must fail with status 3.
    const Outcome broken = tooltest::RunCommand("dcdl", {"import", WriteFile("broken.dcdl", "<dcdl><capabilities")});
    EXPECT_EQ(broken.status, 3);
}

}  // namespace
