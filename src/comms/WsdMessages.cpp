/*
 * Builds WS-Print GetPrinterElements SOAP requests with libxml2, sends them over HTTP, and turns
 * the answer into a GetPrinterElementsResponse. The parser checks the SOAP Envelope and Body
 * namespaces, then matches the remaining elements by local name only. It caps the number of
 * element groups, values and text lengths so that one answer cannot grow memory without bound.
 * GetPrinterElements ties building, the HTTP exchange and parsing together. It reports SOAP faults
 * even when they arrive with an HTTP error status.
 */
#include "pdcore/comms/WsdMessages.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "pdcore/comms/CurlHttp.h"

namespace pdcore::comms {
namespace {

constexpr const char* kSoapNamespace = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kAddressingNamespace = "http://schemas.xmlsoap.org/ws/2004/08/addressing";
constexpr const char* kPrintNamespace = "http://schemas.microsoft.com/windows/2006/08/wdp/print";
constexpr const char* kGetPrinterElementsAction =
    "http://schemas.microsoft.com/windows/2006/08/wdp/print/GetPrinterElements";
constexpr const char* kAnonymous = "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";

// Bounds on what one answer may make us hold.
constexpr std::size_t kMaxElementGroups = 10000;
// The value cap is counted per ElementData across all its groups. The same number also caps the
// state reasons in a PrinterStatus.
constexpr std::size_t kMaxValuesPerGroup = 10000;
constexpr std::size_t kMaxValueLength = 4096;

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

const xmlChar* X(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Produces a random UUID in the version-4 layout. The high nibble of byte 6 is set to 4 and the
// top two bits of byte 8 are set to 10. The "urn:uuid:" prefix plus 36 characters fits the 48-byte
// buffer.
std::string NewMessageId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& value : bytes) value = static_cast<unsigned char>(byte(device));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    char text[48];
    std::snprintf(text, sizeof(text), "urn:uuid:%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9],
                  bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool IsElement(const xmlNode* node, const char* localName) {
    return node != nullptr && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(localName)) == 0;
}

bool InNamespace(const xmlNode* node, const char* uri) {
    return node->ns != nullptr && node->ns->href != nullptr && xmlStrcmp(node->ns->href, X(uri)) == 0;
}

const xmlNode* FirstChild(const xmlNode* parent, const char* localName) {
    for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (IsElement(child, localName)) return child;
    }
    return nullptr;
}

// The whole text content of the node, including its descendants, is truncated to kMaxValueLength
// before spaces, tabs and line breaks are trimmed from both ends. Text that is all whitespace
// returns empty.
std::string Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (content == nullptr) return std::string();
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    if (text.size() > kMaxValueLength) text.resize(kMaxValueLength);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, X(name));
    if (value == nullptr) return std::string();
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text.size() > kMaxValueLength ? text.substr(0, kMaxValueLength) : text;
}

bool HasElementChildren(const xmlNode* node) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) return true;
    }
    return false;
}

// Later elements with the same name overwrite earlier ones. State reasons are appended until the
// per-group cap is reached, and further reasons are dropped.
void ReadPrinterStatus(const xmlNode* status, PrinterStatusGroupData& data) {
    for (const xmlNode* child = status->children; child != nullptr; child = child->next) {
        if (IsElement(child, "PrinterCurrentTime")) data.currentTime = Text(child);
        if (IsElement(child, "PrinterState")) data.state = Text(child);
        if (IsElement(child, "PrinterPrimaryStateReason")) data.primaryStateReason = Text(child);
        if (IsElement(child, "PrinterStateReasons")) {
            for (const xmlNode* reason = child->children; reason != nullptr; reason = reason->next) {
                if (IsElement(reason, "PrinterStateReason") && data.stateReasons.size() < kMaxValuesPerGroup) {
                    data.stateReasons.push_back(Text(reason));
                }
            }
        }
    }
}

}  // namespace

// Every caller-supplied text goes in as escaped element content, so endpointUrl and element names
// cannot add markup. The Action and anonymous ReplyTo are fixed. Each call gets a fresh MessageID.
std::string BuildGetPrinterElementsRequest(const std::string& endpointUrl,
                                           const std::vector<std::string>& elementNames) {
    xmlInitParser();
    DocPtr doc(xmlNewDoc(X("1.0")));
    xmlNode* envelope = xmlNewDocNode(doc.get(), nullptr, X("Envelope"), nullptr);
    xmlDocSetRootElement(doc.get(), envelope);
    xmlNs* soap = xmlNewNs(envelope, X(kSoapNamespace), X("soap"));
    xmlNs* wsa = xmlNewNs(envelope, X(kAddressingNamespace), X("wsa"));
    xmlNs* wprt = xmlNewNs(envelope, X(kPrintNamespace), X("wprt"));
    xmlSetNs(envelope, soap);
    // Texts go in as content: xmlNewTextChild escapes them.
    xmlNode* header = xmlNewChild(envelope, soap, X("Header"), nullptr);
    xmlNewTextChild(header, wsa, X("To"), X(endpointUrl.c_str()));
    xmlNewTextChild(header, wsa, X("Action"), X(kGetPrinterElementsAction));
    xmlNewTextChild(header, wsa, X("MessageID"), X(NewMessageId().c_str()));
    xmlNode* replyTo = xmlNewChild(header, wsa, X("ReplyTo"), nullptr);
    xmlNewTextChild(replyTo, wsa, X("Address"), X(kAnonymous));
    xmlNode* body = xmlNewChild(envelope, soap, X("Body"), nullptr);
    xmlNode* request = xmlNewChild(body, wprt, X("GetPrinterElementsRequest"), nullptr);
    xmlNode* requested = xmlNewChild(request, wprt, X("RequestedElements"), nullptr);
    for (const auto& name : elementNames) xmlNewTextChild(requested, wprt, X("Name"), X(name.c_str()));
    xmlChar* text = nullptr;
    int length = 0;
    // A failed dump leaves the length at 0 or less, which gives an empty string.
    xmlDocDumpMemoryEnc(doc.get(), &text, &length, "UTF-8");
    std::string result(reinterpret_cast<const char*>(text), length > 0 ? static_cast<std::size_t>(length) : 0);
    xmlFree(text);
    return result;
}

// Resets response first. Size is checked against maxHttpBytes and also against INT32_MAX, because
// xmlReadMemory takes an int length. A Fault in the Body wins over any response content. Going
// over kMaxElementGroups rejects the whole answer, while the value caps only truncate.
WsdStatus ParseGetPrinterElementsResponse(const CommsSettings& settings, const std::uint8_t* data, std::size_t size,
                                          GetPrinterElementsResponse& response) {
    response = GetPrinterElementsResponse();
    if (data == nullptr || size == 0) return WsdStatus::Malformed;
    if (size > settings.maxHttpBytes || size > static_cast<std::size_t>(INT32_MAX)) return WsdStatus::TooLarge;
    xmlInitParser();
    // No network, no entity substitution, no DTD loading: a device answer can reach nothing
    // but itself.
    DocPtr doc(xmlReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size), "answer.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) return WsdStatus::Malformed;
    // A SOAP message carries no document type declaration.
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) return WsdStatus::Malformed;
    const xmlNode* envelope = xmlDocGetRootElement(doc.get());
    if (!IsElement(envelope, "Envelope") || !InNamespace(envelope, kSoapNamespace)) return WsdStatus::Malformed;
    const xmlNode* body = FirstChild(envelope, "Body");
    if (body == nullptr || !InNamespace(body, kSoapNamespace)) return WsdStatus::Malformed;
    if (FirstChild(body, "Fault") != nullptr) return WsdStatus::Fault;
    const xmlNode* answer = FirstChild(body, "GetPrinterElementsResponse");
    if (answer == nullptr) return WsdStatus::Malformed;
    const xmlNode* elements = FirstChild(answer, "PrinterElements");
    if (elements == nullptr) return WsdStatus::Malformed;
    for (const xmlNode* item = elements->children; item != nullptr; item = item->next) {
        if (!IsElement(item, "ElementData")) continue;
        if (response.elements.size() >= kMaxElementGroups) return WsdStatus::Malformed;
        ElementData element;
        element.name = Attribute(item, "Name");
        // Valid counts as true only for the exact text "true".
        element.valid = Attribute(item, "Valid") == "true";
        for (const xmlNode* group = item->children; group != nullptr; group = group->next) {
            if (group->type != XML_ELEMENT_NODE) continue;
            // Only a PrinterStatus inside a valid group fills printerStatus. Several valid ones
            // are merged into the same data.
            if (IsElement(group, "PrinterStatus") && element.valid) {
                ReadPrinterStatus(group, response.printerStatus);
                response.hasPrinterStatus = true;
            }
            // Leaves are the elements directly under a group that have no element children. They
            // are keyed by local name, and nested structures are skipped.
            for (const xmlNode* leaf = group->children; leaf != nullptr; leaf = leaf->next) {
                if (leaf->type != XML_ELEMENT_NODE || HasElementChildren(leaf)) continue;
                if (element.values.size() >= kMaxValuesPerGroup) break;
                element.values.emplace(reinterpret_cast<const char*>(leaf->name), Text(leaf));
            }
        }
        response.elements.push_back(std::move(element));
    }
    return WsdStatus::Ok;
}

// acceptErrorBody keeps the body of an HTTP error reply so a SOAP fault in it can be parsed. An
// HTTP error whose body is not a Fault is reported as TransportFailure, even when the body parses
// as a valid answer.
WsdStatus GetPrinterElements(const CommsSettings& settings, const std::string& endpointUrl,
                             const std::vector<std::string>& elementNames, GetPrinterElementsResponse& response) {
    response = GetPrinterElementsResponse();
    HttpRequest request;
    request.url = endpointUrl;
    request.body = BuildGetPrinterElementsRequest(endpointUrl, elementNames);
    request.headers = {"Content-Type: application/soap+xml; charset=utf-8"};
    request.acceptErrorBody = true;
    ByteBuffer content;
    const HttpResult result = PerformHttp(settings, request, content);
    if (result.status == HttpStatus::TooLarge) return WsdStatus::TooLarge;
    if (result.status != HttpStatus::Ok && result.status != HttpStatus::HttpError) return WsdStatus::TransportFailure;
    const WsdStatus status = ParseGetPrinterElementsResponse(settings, content.GetData(), content.GetSize(), response);
    if (result.status == HttpStatus::HttpError && status != WsdStatus::Fault) return WsdStatus::TransportFailure;
    return status;
}

}  // namespace pdcore::comms
