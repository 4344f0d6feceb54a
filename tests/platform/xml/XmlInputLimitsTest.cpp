/*
 * Tests MicrosoftXmlParser's input limits. It checks the byte cap kMaxDocumentBytes for strings,
 * files and DTD files, and the cap on attributes per element, which covers elements written in
 * entity text and attributes defaulted by an internal DTD subset. FindCrowdedStartTag is checked
 * against hand-made cases and against a plain byte-by-byte reference on random markup. The last
 * test routes libxml2 diagnostics through Logger and requires standard error to stay empty.
 * Messages are checked by substring on the text MessageOf takes from the expected exception type.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlAttributeScan.h"
#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlLibrary.h"

namespace pdcore {
namespace {

using testing::DataFile;
using testing::MessageOf;
using testing::TempDirectory;
using testing::WriteText;

// Used both to build inputs just over or at the cap and to check that the cap's number appears in
// each refusal message.
constexpr std::size_t kLimit = MicrosoftXmlParser::kMaxAttributesPerElement;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each attribute adds exactly one '=' outside quotes, so a tag built from count attributes has
// count of them. Attributes(2) gives " a0='1' a1='1'". A value containing '\n' makes the tag span
// several lines.
std::string Attributes(std::size_t count, const std::string& value = "1") {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "='" + value + "'";
    return text;
}

TEST(XmlInputLimitsTest, HugeFileIsRefusedBeforeItIsRead) {
    TempDirectory directory;
    const std::string path = directory.File("huge.xml");
    // Sparse: two gigabytes that take no room on disk and would not fit a memory limit.
    {
        // ftruncate to 2 GiB makes a sparse file: the size is reported, but no data is written.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    const std::string limit = std::to_string(MicrosoftXmlParser::kMaxDocumentBytes);
    // The refusal must come with and without a DTD, and the message must name both the limit and
    // the file path.
    for (const std::string& dtd : {std::string(), DataFile("ticket.dtd")}) {
        const std::string message = MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser(dtd).ParseFile(path); });
        EXPECT_TRUE(Contains(message, "limit of " + limit + " bytes")) << message;
        EXPECT_TRUE(Contains(message, path)) << message;
    }
    // A DTD file is bounded the same way.
    const std::string dtdMessage = MessageOf<ExceptionXmlFailure>(
        [&] { MicrosoftXmlParser(path).Parse("<jtml version='2.0' sema-version='2.05' xml:lang='en-US'/>"); });
    // The same wording is expected when the oversized file is passed as the DTD path.
    EXPECT_TRUE(Contains(dtdMessage, "limit of " + limit + " bytes")) << dtdMessage;
}

// A well-formed document of exactly size bytes: comments below libxml2's limit on one text.
std::string DocumentOfSize(std::size_t size) {
    const std::string head = "<r>";
    const std::string tail = "</r>";
    std::string document = head;
    // Each pass appends one comment of at most 1 MiB of 'x' plus the 7 bytes of "<!--" and "-->".
    // When fewer than 8 bytes remain, spaces fill them instead, so the result lands on size
    // exactly. For size 20: "<r>" is 3 bytes and "</r>" is 4, leaving room 13, so one comment with
    // 6 x's (13 bytes) gives 3+13+4 = 20.
    while (document.size() + tail.size() < size) {
        const std::size_t room = size - document.size() - tail.size();
        document += room < 8 ? std::string(room, ' ')
                             : "<!--" + std::string(std::min<std::size_t>(room - 7, 1u << 20), 'x') + "-->";
    }
    return document + tail;
}

TEST(XmlInputLimitsTest, DocumentsAboveTheSizeLimitAreRefused) {
    const std::string limit = "limit of " + std::to_string(MicrosoftXmlParser::kMaxDocumentBytes) + " bytes";
    // One byte over the cap must be refused from memory and from a file, while exactly the cap is
    // accepted by both.
    const std::string over = DocumentOfSize(MicrosoftXmlParser::kMaxDocumentBytes + 1);
    const std::string message = MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser().Parse(over); });
    EXPECT_TRUE(Contains(message, limit)) << message;

    TempDirectory directory;
    WriteText(directory.File("big.xml"), over);
    const std::string fileMessage =
        MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser().ParseFile(directory.File("big.xml")); });
    EXPECT_TRUE(Contains(fileMessage, limit)) << fileMessage;

    const std::string atLimit = DocumentOfSize(MicrosoftXmlParser::kMaxDocumentBytes);
    // Checks that the generator really hit the boundary; otherwise the acceptance checks below
    // would prove nothing.
    ASSERT_EQ(atLimit.size(), MicrosoftXmlParser::kMaxDocumentBytes);
    EXPECT_NO_THROW(MicrosoftXmlParser().Parse(atLimit));
    WriteText(directory.File("big.xml"), atLimit);
    EXPECT_NO_THROW(MicrosoftXmlParser().ParseFile(directory.File("big.xml")));
}

// One refusal case. name becomes the test suffix; expected is a substring the message must contain
// besides the cap.
struct CrowdedCase {
    const char* name;
    std::string xml;
    const char* expected;  // part of the message
};

// Makes gtest print only the case name instead of the very long xml string.
void PrintTo(const CrowdedCase& c, std::ostream* out) {
    *out << c.name;
}

class CrowdedElementTest : public ::testing::TestWithParam<CrowdedCase> {};

// Each message must name where or how the crowding was found (line, entity or declaration) and
// also the number kLimit.
TEST_P(CrowdedElementTest, IsRefusedNamingTheLimit) {
    const CrowdedCase& c = GetParam();
    const std::string message = MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser().Parse(c.xml); });
    EXPECT_TRUE(Contains(message, c.expected)) << message;
    EXPECT_TRUE(Contains(message, std::to_string(kLimit))) << message;
}

// Replaces each '<' with the character reference &#60;. The tag is then plain text in the entity
// value and becomes markup only when &e; is expanded.
std::string CharacterReferenced(const std::string& markup) {
    std::string text;
    for (char c : markup) text += c == '<' ? std::string("&#60;") : std::string(1, c);
    return text;
}

// Declares count CDATA attributes on r with the given default, for example count 2 and "'1'" give
// "<!DOCTYPE r [<!ATTLIST r a0 CDATA '1' a1 CDATA '1'>]>\n<r/>". The start tag itself has no
// attributes, so only declared defaults can crowd it.
std::string DeclaredAttributes(std::size_t count, const std::string& defaultDeclaration) {
    std::string declarations;
    for (std::size_t i = 0; i < count; ++i) {
        declarations += " a" + std::to_string(i) + " CDATA " + defaultDeclaration;
    }
    return "<!DOCTYPE r [<!ATTLIST r" + declarations + ">]>\n<r/>";
}

// 40 000 attributes keep libxml2 busy for most of a minute; refused, they cost nothing.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CrowdedElementTest,
    ::testing::Values(
        CrowdedCase{"FortyThousandOnTheRoot", "<r" + Attributes(40000) + "/>", "line 1"},
        CrowdedCase{"OneOverOnANestedElement", "<r>\n<s>\n<t" + Attributes(kLimit + 1) + "/></s></r>", "line 3"},
        CrowdedCase{"SplitOverLines", "<r>\n<t\n" + Attributes(kLimit + 1, "a\nb") + "/></r>", "line 2"},
        CrowdedCase{"InAnEntityText", "<!DOCTYPE r [<!ENTITY e \"<t" + Attributes(kLimit + 1) + "/>\">]><r>&e;</r>",
                    "limit"},
        CrowdedCase{"InAnEntityByCharacterReference",
                    "<!DOCTYPE r [\n<!ENTITY e \"" + CharacterReferenced("<t" + Attributes(kLimit + 1) + "/>") +
                        "\">]><r>&e;</r>",
                    "entity 'e' holds an element with more than"},
        CrowdedCase{"DefaultedByTheInternalSubset", DeclaredAttributes(kLimit + 1, "'1'"),
                    "element 'r' is declared with more than"},
        CrowdedCase{"FixedByTheInternalSubset", DeclaredAttributes(kLimit + 1, "#FIXED '1'"),
                    "element 'r' is declared with more than"}),
    [](const ::testing::TestParamInfo<CrowdedCase>& info) { return std::string(info.param.name); });

// Each input must parse. The cases are exactly kLimit attributes, many '=' in values, text,
// comments and CDATA, a '>' inside a quoted value, more than kLimit #IMPLIED declarations, and
// exactly kLimit defaults.
TEST(XmlInputLimitsTest, ElementsWithinTheLimitAndEqualsSignsElsewhereAreParsed) {
    const std::vector<std::string> accepted = {
        "<r" + Attributes(kLimit) + "/>",
        // Equals signs in values, text, comments and character data are not attributes.
        "<r a='" + std::string(1000, '=') + "'>" + std::string(1000, '=') + "<!--" + std::string(1000, '=') +
            "--><![CDATA[" + std::string(1000, '=') + "]]></r>",
        "<r a=\"x>" + std::string(1000, '=') + "\"/>",
        // Declared attributes without a default add nothing to a start tag; defaults up to the
        // limit are fine.
        DeclaredAttributes(kLimit + 1, "#IMPLIED"),
        DeclaredAttributes(kLimit, "'1'"),
    };
    for (const std::string& xml : accepted) {
        SCOPED_TRACE(xml.substr(0, 80));
        EXPECT_NO_THROW(MicrosoftXmlParser().Parse(xml));
    }
    // a255 is among a0..a(kLimit-1) only when kLimit exceeds 255. This checks that a high-numbered
    // attribute keeps its value after the parse.
    EXPECT_EQ(MicrosoftXmlParser().Parse(accepted[0]).GetDocumentElement().GetAttribute("a255"), CKString("1"));
}

// FindCrowdedStartTag(text, limit) returns the line of the first start tag with more than limit
// '=' outside quotes, or nothing.
TEST(XmlAttributeScanTest, CountsOnlyRealAttributesAndStaysLinear) {
    EXPECT_FALSE(FindCrowdedStartTag("<r a='1' b=\"2\"/>", 2));
    ASSERT_TRUE(FindCrowdedStartTag("<r a='1' b=\"2\" c='3'/>", 2));
    EXPECT_EQ(FindCrowdedStartTag("\n\n<r a='1' b=\"2\" c='3'/>", 2)->line, 3u);
    // A quote left open ends at the next "<": the real tag after it is still counted.
    EXPECT_TRUE(FindCrowdedStartTag("<!-- <x y=' --><r a='1' b='2' c='3'/>", 2));
    // Not start tags: end tags, declarations, processing instructions, a lone "<".
    EXPECT_FALSE(FindCrowdedStartTag("</r a= b= c=><!X a= b= c=><?p a= b= c=?>< a= b= c=", 2));
    // Many unclosed quotes in a row take one pass, not one pass per tag.
    std::string unclosed;
    // Each "<a b='" has one '=' (under the limit of 2) and a quote closed only by the next '<'.
    // The result is empty, and the 600 000-byte input checks the running time.
    for (int i = 0; i < 100000; ++i) unclosed += "<a b='";
    EXPECT_FALSE(FindCrowdedStartTag(unclosed, 2));
}

struct ScanCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::optional<std::size_t> line;  // of the crowded tag; none when nothing is crowded
};

TEST(XmlAttributeScanTest, FindsTheFirstCrowdedTagAndItsLine) {
    // Each crowded case expects the line where the crowded tag starts. In "tag cut short by an
    // lt", the '<' ends r after two '=' and s has only one.
    const std::vector<ScanCase> cases = {
        {"quoted equals signs", "<r a='=' b=\"==\"/>", 2, std::nullopt},
        {"quoted greater-than keeps the tag open", "<r a='>' b='1' c='2'/>", 2, 1},
        {"equals signs in text after the tag", "<r a='1'>b=c=d=e=</r>", 2, std::nullopt},
        {"line of a tag after multi-line tags", "<a>\n<b x='1'\n y='2'/>\n<c a='1' b='2' c='3'/>", 2, 4},
        {"first of two crowded tags", "<a/>\n<b a= b= c=/>\n<c a= b= c=/>", 2, 2},
        {"lt in a value, crowded tag after it", "<r a='<'/>\n<s a='1' b='2' c='3'/>", 2, 2},
        {"lt in a value with a quote left open", "<r a='<' x='/><s a='1' b='2' c='3'/>", 2, 1},
        {"tag cut short by an lt", "<r a= b= <s c=/>", 2, std::nullopt},
        {"limit of zero", "\n<r a='1'/>", 0, 2},
        {"lone lt at the end", "<r a='1'/><", 2, std::nullopt},
        {"crowded tag at the end without a close", "<r/>\n\n<s a= b= c=", 2, 3},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindCrowdedStartTag(c.text, c.limit);
        ASSERT_EQ(found.has_value(), c.line.has_value());
        if (!found) continue;
        EXPECT_EQ(found->line, *c.line);
        // The scan stops at the first '=' over the limit, so the reported count is always limit +
        // 1.
        EXPECT_EQ(found->attributes, c.limit + 1);
    }
}

// Reads every byte in turn, the plain way, to compare the scan with.
std::optional<CrowdedStartTag> ScanByteByByte(std::string_view text, std::size_t limit) {
    // Reference scan. A '<' followed by a letter, '_', ':' or a byte of 0x80 or above starts a
    // tag. Its '=' outside quotes are counted until '>' or the next '<', and that '<' ends the tag
    // even inside an open quote.
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        // A '<' as the final byte has no name after it and is skipped.
        if (text[i] != '<' || i + 1 == text.size()) continue;
        const unsigned char first = static_cast<unsigned char>(text[i + 1]);
        if (!(std::isalpha(first) || first == '_' || first == ':' || first >= 0x80)) continue;
        std::size_t attributes = 0;
        char quote = 0;
        for (std::size_t j = i + 1; j < text.size() && text[j] != '<'; ++j) {
            const char t = text[j];
            if (quote != 0) {
                if (t == quote) quote = 0;
            } else if (t == '"' || t == '\'') {
                quote = t;
            } else if (t == '=') {
                // Returns on the first '=' above the limit, so the attributes field is always
                // limit + 1.
                if (++attributes > limit) return CrowdedStartTag{line, attributes};
            } else if (t == '>') {
                break;
            }
        }
    }
    return std::nullopt;
}

TEST(XmlAttributeScanTest, AgreesWithAByteByByteReadingOnRandomMarkup) {
    // The fixed seed makes the 20 000 rounds repeat exactly. The alphabet lists '<' twice and '='
    // three times so tags and attributes are frequent, and the limit cycles through 0 to 3.
    std::mt19937 random(14);
    const std::string alphabet = "<<>===\"'\n a_";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 60);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
        const std::size_t limit = static_cast<std::size_t>(round % 4);
        SCOPED_TRACE(::testing::PrintToString(text) + " limit " + std::to_string(limit));
        const auto expected = ScanByteByByte(text, limit);
        const auto found = FindCrowdedStartTag(text, limit);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->line, expected->line);
        EXPECT_EQ(found->attributes, expected->attributes);
    }
}

// Redirects standard error into a file while it lives and hands back what was written.
class StandardErrorCapture {
public:
    // Flushes stderr so earlier buffered output goes to the real stream, keeps a copy of
    // descriptor 2 in m_saved, then points descriptor 2 at the file.
    StandardErrorCapture() : m_path(m_directory.File("stderr.txt")) {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(m_path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorCapture() { Restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Restores first so everything written is flushed into the file before it is read.
    std::string Finish() {
        Restore();
        return testing::ReadText(m_path);
    }

private:
    void Restore() {
        // A value of -1 means already restored, so the destructor after Finish does nothing.
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

    // Declared before m_path so it is built first; m_path's initializer calls m_directory.File.
    TempDirectory m_directory;
    std::string m_path;
    int m_saved = -1;
};

class LogCapture {
public:
    // Saves the level and sink, raises the level to Trace so every message reaches the sink, and
    // collects lines into m_lines. The destructor restores both. The sink captures this, so the
    // object is non-copyable to keep that pointer valid.
    LogCapture() : m_level(Logger::GetLevel()) {
        Logger::SetLevel(LogLevel::Trace);
        m_previous = Logger::SetSink([this](LogLevel, const std::string& line) { m_lines += line + "\n"; });
    }
    ~LogCapture() {
        Logger::SetSink(m_previous);
        Logger::SetLevel(m_level);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Lines() const { return m_lines; }

private:
    LogLevel m_level;
    Logger::Sink m_previous;
    std::string m_lines;
};

// Calls libxml2 directly, with none of the parser's own context around the call, and frees the
// document only when one was built.
void ParseWithoutOurContext(const char* xml) {
    xmlDocPtr document = xmlReadMemory(xml, static_cast<int>(std::string(xml).size()), "direct.xml", nullptr, 0);
    if (document != nullptr) xmlFreeDoc(document);
}

TEST(XmlInputLimitsTest, LibraryDiagnosticsGoToTheLogNotStandardError) {
    LogCapture log;
    StandardErrorCapture capture;
    // Our own parses: malformed, invalid, refused external resources and network DTDs.
    EXPECT_THROW(MicrosoftXmlParser().Parse("<r>\n<a></b></r>"), ExceptionXmlFailure);
    EXPECT_THROW(MicrosoftXmlParser(DataFile("ticket.dtd")).ParseFile(DataFile("ticket-invalid.xml")),
                 ExceptionXmlFailure);
    // The external DTD URL and the file entity must not make the parse throw. Whatever libxml2
    // reports about them must still stay off standard error.
    EXPECT_NO_THROW(MicrosoftXmlParser().Parse(
        "<!DOCTYPE r SYSTEM 'http://127.0.0.1:9/r.dtd' [<!ENTITY x SYSTEM 'file:///etc/hostname'>]><r>&x;</r>"));
    // libxml2 used directly on this thread and on a thread started later: its messages have no
    // parser of ours to collect them.
    EnsureXmlLibraryInitialized();
    // The first call runs on the test thread after initialisation, and the next thread never
    // initialises. The third thread initialises for itself. All three mismatches must reach the
    // log.
    ParseWithoutOurContext("<first-thread>\n</mismatch>");
    std::thread([] { ParseWithoutOurContext("<later-thread>\n</mismatch>"); }).join();
    std::thread([] {
        EnsureXmlLibraryInitialized();
        ParseWithoutOurContext("<own-thread>\n</mismatch>");
    }).join();

    const std::string written = capture.Finish();
    // Not a single byte may reach standard error.
    EXPECT_EQ(written, "");
    EXPECT_TRUE(Contains(log.Lines(), "libxml2 (line 2): Opening and ending tag mismatch: first-thread"))
        << log.Lines();
    EXPECT_TRUE(Contains(log.Lines(), "mismatch: later-thread")) << log.Lines();
    EXPECT_TRUE(Contains(log.Lines(), "mismatch: own-thread")) << log.Lines();
}

}  // namespace
}  // namespace pdcore
