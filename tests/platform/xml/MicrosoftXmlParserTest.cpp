/*
 * Tests MicrosoftXmlParser, which turns text or files into an XmlDomDocument. When built with a
 * DTD path, it validates every document against that DTD alone. Failures come as
 * ExceptionXmlFailure, whose message carries the line, column and libxml2's wording, or as
 * ExceptionFileNotFound for missing files. Beyond well-formedness and validation, the tests check
 * what the parser never does: load external entities or DTDs from files or the network, expand
 * entity bombs, or let errors from one thread show up in another.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace pdcore {
namespace {

using testing::DataFile;
using testing::MessageOf;
using testing::TempDirectory;
using testing::WriteText;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct MalformedCase {
    const char* name;
    const char* xml;
    const char* expected;  // part of the message: the line and libxml2's wording
};

class MalformedXmlTest : public ::testing::TestWithParam<MalformedCase> {};

// Parses from memory with no DTD, so only well-formedness errors can occur.
TEST_P(MalformedXmlTest, RaisesXmlFailureWithLineAndReason) {
    const MalformedCase& c = GetParam();
    const std::string message = MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser().Parse(c.xml); });
    EXPECT_TRUE(Contains(message, c.expected)) << message;
}

// Each case checks only a fragment of the message, and the lambda at the end turns each case's
// name field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedXmlTest,
    ::testing::Values(MalformedCase{"MismatchedTags", "<r>\n <a>\n</b></r>",
                                    "line 3, column 5: Opening and ending tag mismatch"},
                      MalformedCase{"Empty", "", "line 1, column 1: Document is empty"},
                      MalformedCase{"Unclosed", "<r>\n<a>", "line 2"},
                      MalformedCase{"TwoRoots", "<r/>\n<s/>", "line 2"},
                      MalformedCase{"UndeclaredEntity", "<r>\n&nope;</r>", "Entity 'nope' not defined"},
                      MalformedCase{"UndeclaredPrefix", "<r>\n\n<p:x/></r>", "line 3"},
                      MalformedCase{"BadByte", "<r>\xFF</r>", "line 1"},
                      MalformedCase{"DuplicateAttribute", "<r a='1' a='2'/>", "Attribute a redefined"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// ParseFile puts the path into the message. A missing file raises ExceptionFileNotFound rather
// than an XML failure, both here and in XmlDomDocument::LoadFromFile.
TEST(MicrosoftXmlParserTest, ParseFileNamesTheFileAndReportsMissingFiles) {
    TempDirectory directory;
    const std::string path = directory.File("broken.xml");
    WriteText(path, "<r>\n</x>");
    const std::string message = MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser().ParseFile(path); });
    EXPECT_TRUE(Contains(message, path)) << message;
    EXPECT_TRUE(Contains(message, "line 2")) << message;

    EXPECT_THROW(MicrosoftXmlParser().ParseFile(directory.File("missing.xml")), ExceptionFileNotFound);
    EXPECT_THROW(XmlDomDocument::LoadFromFile(directory.File("missing.xml")), ExceptionFileNotFound);
}

// A parser built with a DTD path reports IsValidating and checks each document it parses against
// that DTD.
TEST(MicrosoftXmlParserTest, ValidDocumentPassesDtdValidation) {
    MicrosoftXmlParser parser(DataFile("ticket.dtd"));
    EXPECT_TRUE(parser.IsValidating());
    XmlDomDocument document = parser.ParseFile(DataFile("ticket-valid.xml"));
    XmlDomElement name = document.GetDocumentElement()
                             .GetFirstChildElement("jtml-operation-attributes")
                             .GetFirstChildElement("job-name");
    // Leading and trailing spaces in the element's text survive parsing, because GetText does not
    // trim.
    EXPECT_EQ(name.GetText(), "  Quarterly report – Zürich  ");
    // The cached DTD serves later documents as well.
    EXPECT_NO_THROW(parser.Parse(document.Serialize()));
    EXPECT_NO_THROW(XmlDomDocument::LoadFromFile(DataFile("ticket-valid.xml"), DataFile("ticket.dtd")));
}

TEST(MicrosoftXmlParserTest, InvalidDocumentIsRejectedOnlyWhenValidating) {
    const std::string message = MessageOf<ExceptionXmlFailure>(
        [] { MicrosoftXmlParser(DataFile("ticket.dtd")).ParseFile(DataFile("ticket-invalid.xml")); });
    EXPECT_TRUE(Contains(message, "not valid")) << message;
    EXPECT_TRUE(Contains(message, "line 5")) << message;
    EXPECT_TRUE(Contains(message, "dateTime")) << message;

    EXPECT_FALSE(MicrosoftXmlParser().IsValidating());
    EXPECT_NO_THROW(MicrosoftXmlParser().ParseFile(DataFile("ticket-invalid.xml")));
}

// Each case breaks one DTD rule: a missing version attribute, content not allowed there, an
// undeclared element, copies without its syntax attribute, and a DOCTYPE naming another root. One
// parser serves all five.
TEST(MicrosoftXmlParserTest, ValidationFindsEachKindOfViolation) {
    const std::string header = "<jtml version='2.0' sema-version='2.05' xml:lang='en-US'>";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<jtml sema-version='2.05' xml:lang='en-US'/>", "does not carry attribute version"},
        {header + "<job-template-attributes><job-name syntax='name'>x</job-name></job-template-attributes></jtml>",
         "does not follow the DTD"},
        {header + "<unknown/></jtml>", "No declaration for element unknown"},
        {header + "<job-template-attributes><copies>1</copies></job-template-attributes></jtml>",
         "does not carry attribute syntax"},
        {"<!DOCTYPE other []>" + header + "</jtml>", "does not match the document type"},
    };
    MicrosoftXmlParser parser(DataFile("ticket.dtd"));
    for (const auto& [xml, expected] : cases) {
        SCOPED_TRACE(xml);
        // Clang 14 cannot capture a structured binding: the lambda takes a reference of its own.
        const std::string& document = xml;
        const std::string message = MessageOf<ExceptionXmlFailure>([&] { parser.Parse(document); });
        EXPECT_TRUE(Contains(message, expected)) << message;
    }
}

TEST(MicrosoftXmlParserTest, DocumentCannotRelaxTheCallersDtd) {
    // The document's own internal subset declares everything it uses, but only the caller's
    // DTD counts.
    const std::string xml =
        "<!DOCTYPE jtml [<!ELEMENT jtml ANY><!ELEMENT extra EMPTY>]>"
        "<jtml version='2.0' sema-version='2.05' xml:lang='en-US'><extra/></jtml>";
    // Without a DTD, the internal subset is accepted and the document parses; with the caller's
    // DTD, extra is checked against that DTD and the parse fails.
    EXPECT_NO_THROW(MicrosoftXmlParser().Parse(xml));
    EXPECT_THROW(MicrosoftXmlParser(DataFile("ticket.dtd")).Parse(xml), ExceptionXmlFailure);
}

// A missing DTD file raises ExceptionFileNotFound, a malformed one gives "Cannot load DTD", and
// one that references another file names that file in its error.
TEST(MicrosoftXmlParserTest, UnusableDtdsAreReported) {
    const std::string valid = testing::ReadText(DataFile("ticket-valid.xml"));
    EXPECT_THROW(MicrosoftXmlParser(DataFile("missing.dtd")).Parse(valid), ExceptionFileNotFound);
    const std::string malformed =
        MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser(DataFile("malformed.dtd")).Parse(valid); });
    EXPECT_TRUE(Contains(malformed, "Cannot load DTD")) << malformed;
    // A DTD that pulls in another file is refused rather than used half loaded.
    const std::string external =
        MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser(DataFile("external-pe.dtd")).Parse(valid); });
    EXPECT_TRUE(Contains(external, "ticket.dtd")) << external;
}

// Writes a marker text into a file, and into a DTD that declares an entity holding it, then
// references both from documents. The marker must never appear in any result or message, which
// shows that neither file was read.
TEST(MicrosoftXmlParserTest, ExternalEntitiesAreNeverLoaded) {
    TempDirectory directory;
    const std::string secret = "TOP-SECRET-4711";
    const std::string secretFile = directory.File("secret.txt");
    WriteText(secretFile, secret);
    WriteText(directory.File("secret.dtd"), "<!ENTITY leak '" + secret + "'>");

    const std::string general = "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secretFile + "'>]><r>a&x;b</r>";
    XmlDomDocument document = MicrosoftXmlParser().Parse(general);
    // The reference to the file expands to nothing, so the text is just the two letters around it.
    EXPECT_EQ(document.GetDocumentElement().GetText(), "ab");
    EXPECT_FALSE(Contains(document.Serialize(), secret));
    EXPECT_FALSE(Contains(document.Serialize(true), secret));
    // Not valid against the ticket DTD, and validating must not read the file either.
    const std::string message =
        MessageOf<ExceptionXmlFailure>([&] { MicrosoftXmlParser(DataFile("ticket.dtd")).Parse(general); });
    EXPECT_FALSE(Contains(message, secret)) << message;

    const std::string attribute = "<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secretFile + "'>]><r a='&x;'/>";
    // A reference to an external entity inside an attribute value is an error, not an empty value.
    EXPECT_THROW(MicrosoftXmlParser().Parse(attribute), ExceptionXmlFailure);

    // A parameter entity would bring in declarations from the file; it stays unread.
    const std::string parameter =
        "<!DOCTYPE r [<!ENTITY % p SYSTEM 'file://" + directory.File("secret.dtd") + "'> %p;]><r>&leak;</r>";
    // Either outcome is accepted, a document or an XML failure, as long as the marker text does
    // not surface.
    try {
        XmlDomDocument document = MicrosoftXmlParser().Parse(parameter);
        EXPECT_FALSE(Contains(document.Serialize(), secret));
        EXPECT_FALSE(Contains(document.GetDocumentElement().GetText().str(), secret));
    } catch (const ExceptionXmlFailure& e) {
        EXPECT_FALSE(Contains(e.GetMessage().str(), secret));
    }
}

// Entities declared in the internal subset still expand in text and attribute values alike, so the
// refusals above concern external entities only.
TEST(MicrosoftXmlParserTest, InternalEntitiesStillExpandInText) {
    XmlDomDocument document =
        MicrosoftXmlParser().Parse("<!DOCTYPE r [<!ENTITY who 'world'>]><r greeting='hello &who;'>hi &who;</r>");
    EXPECT_EQ(document.GetDocumentElement().GetText(), "hi world");
    EXPECT_EQ(*document.GetDocumentElement().GetAttribute("greeting"), "hello world");
}

// Each entity b to j refers ten times to the one before, so &j; would expand to 10^9 copies of the
// 30-character text of a, about 3·10^10 characters.
std::string ExponentialEntities() {
    std::string xml = "<!DOCTYPE r [<!ENTITY a 'lollollollollollollollollollol'>";
    char previous = 'a';
    for (char name = 'b'; name <= 'j'; ++name) {
        xml += std::string("<!ENTITY ") + name + " '";
        for (int i = 0; i < 10; ++i) xml += std::string("&") + previous + ";";
        xml += "'>";
        previous = name;
    }
    return xml + "]>";
}

// 20 000 references to a 50 000-character entity would expand to 10^9 characters from about 150 KB
// of input.
std::string QuadraticEntities(bool inAttribute) {
    std::string references;
    for (int i = 0; i < 20000; ++i) references += "&big;";
    const std::string head = "<!DOCTYPE r [<!ENTITY big '" + std::string(50000, 'x') + "'>]>";
    return inAttribute ? head + "<r a='" + references + "'/>" : head + "<r>" + references + "</r>";
}

// Each bomb must end in ExceptionXmlFailure, in element text and in attribute values alike.
TEST(MicrosoftXmlParserTest, EntityExpansionBombsAreRejected) {
    const std::vector<std::pair<std::string, std::string>> bombs = {
        {"exponential in text", ExponentialEntities() + "<r>&j;</r>"},
        {"exponential in attribute", ExponentialEntities() + "<r a='&j;'/>"},
        {"quadratic in text", QuadraticEntities(false)},
        {"quadratic in attribute", QuadraticEntities(true)},
    };
    for (const auto& [name, xml] : bombs) {
        SCOPED_TRACE(name);
        EXPECT_THROW(MicrosoftXmlParser().Parse(xml), ExceptionXmlFailure);
    }
}

// A loopback listener that counts the connections it is offered and closes each at once,
// so a client that does connect fails fast instead of waiting for an answer.
class LoopbackListener {
public:
    // The port is left at 0, so bind lets the system pick a free one and getsockname reads it
    // back. On any failure the test is marked failed, no thread starts and Port stays 0.
    LoopbackListener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length)) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The serving thread polls with a 10 ms timeout, so setting m_stop ends it within about one
    // poll, and the socket is closed only after the join.
    ~LoopbackListener() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_socket >= 0) ::close(m_socket);
    }
    int Port() const { return m_port; }
    int Connections() const { return m_connections.load(); }

private:
    // Each accepted connection is counted, then closed at once.
    void Serve() {
        while (!m_stop) {
            pollfd request{m_socket, POLLIN, 0};
            if (::poll(&request, 1, 10) > 0) {
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client >= 0) {
                    ++m_connections;
                    ::close(client);
                }
            }
        }
    }

    int m_socket = -1;
    int m_port = 0;
    // Both are read and written from the test thread and the serving thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// A DOCTYPE system id and external entities all point at the loopback listener. The parses, with
// and without a DTD, must succeed while the listener sees no connection at all.
TEST(MicrosoftXmlParserTest, NetworkSystemIdsAreNotFetched) {
    LoopbackListener listener;
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.Port());
    const std::string body = "<jtml version='2.0' sema-version='2.05' xml:lang='en-US'/>";
    const std::string withDoctype = "<!DOCTYPE jtml SYSTEM '" + url + "/jtml.dtd'>" + body;
    const std::string withEntity = "<!DOCTYPE jtml [<!ENTITY remote SYSTEM '" + url + "/entity'><!ENTITY % p SYSTEM '" +
                                   url +
                                   "/p.dtd'>]><jtml version='2.0' sema-version='2.05' xml:lang='en-US'>&remote;</jtml>";

    EXPECT_EQ(MicrosoftXmlParser().Parse(withDoctype).GetDocumentElement().GetName(), "jtml");
    // With the caller's DTD, the document validates against ticket.dtd, and its own system id is
    // still not fetched.
    EXPECT_NO_THROW(MicrosoftXmlParser(DataFile("ticket.dtd")).Parse(withDoctype));
    EXPECT_NO_THROW(MicrosoftXmlParser().Parse(withEntity));
    EXPECT_EQ(listener.Connections(), 0);
}

TEST(MicrosoftXmlParserTest, ConcurrentParsesKeepTheirOwnErrors) {
    const std::string good = testing::ReadText(DataFile("ticket-valid.xml"));
    const std::string bad = "<r>\n\n\n<a></b></r>";
    std::atomic<int> failures{0};
    auto parseGood = [&] {
        MicrosoftXmlParser parser(DataFile("ticket.dtd"));
        for (int i = 0; i < 200; ++i) {
            try {
                parser.Parse(good);
            } catch (const KavonException&) {
                ++failures;
            }
        }
    };
    auto parseBad = [&] {
        MicrosoftXmlParser parser;
        for (int i = 0; i < 200; ++i) {
            try {
                parser.Parse(bad);
                ++failures;
            } catch (const ExceptionXmlFailure& e) {
                if (!Contains(e.GetMessage().str(), "line 4")) ++failures;
            }
        }
    };
    std::thread first(parseGood);
    std::thread second(parseBad);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace pdcore
