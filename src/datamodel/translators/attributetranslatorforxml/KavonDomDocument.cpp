/*
 * Keeps the template's root and its group elements as a DOM tree, but holds the elements of
 * attributes as escaped markup pieces: one container for the root and one per group. Serialize
 * stitches those pieces between the root's start and end tags, which it takes from the tree. The
 * constructor records the root's text children, and GetOrCreateGroupElement adds a group node to
 * the tree plus a reference piece in the root. StartWriting and AppendWritten move a writer's
 * output into a container. The layout choice made in the constructor is shared by the writer and
 * by Serialize.
 */
#include "pdcore/datamodel/translators/attributetranslatorforxml/KavonDomDocument.h"

#include <string_view>

#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

// An empty text counts as blank too, since find_first_not_of then returns npos.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void Append(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// The start of a new line at level, two spaces per level, into a string or the bytes.
template <typename Out>
void AppendLineBreak(Out& out, int level) {
    out.push_back('\n');
    // Level 2 gives a newline followed by four spaces; the same helper serves the std::string runs
    // and the output bytes.
    out.insert(out.end(), 2 * static_cast<std::size_t>(level), ' ');
}

}  // namespace

KavonDomDocument::KavonDomDocument(XmlDomDocument document, bool legible)
    : m_document(std::move(document)), m_legible(legible), m_layout(false) {
    XmlDomElement root = m_document.GetDocumentElement();
    if (root.IsNull()) PDCORE_THROW(ExceptionInvalidArgument, "A translator's document needs a root element");
    Container container{root, root.GetTagName().str(), 0, {}, false};
    bool onlyBlankText = true;
    // Any element, comment or other non-text child throws, so the root's content can be rebuilt
    // from these pieces alone; the text is stored escaped so Serialize can emit it unchanged.
    for (const XmlDomNode& child : root.GetChildNodes()) {
        if (child.GetType() != XmlDomNodeType::Text) {
            PDCORE_THROW(ExceptionInvalidArgument, "The root of a translator's template holds nothing but text");
        }
        Piece text;
        const CKString content = child.GetTextContent();
        XmlStreamWriter::AppendEscapedText(text.markup, content.str());
        text.isTemplateText = true;
        if (!IsBlank(content.str())) onlyBlankText = false;
        container.pieces.push_back(std::move(text));
    }
    m_containers.push_back(std::move(container));
    // Real text or xml:space="preserve" on the root turns the layout off, since added line breaks
    // and indentation would change that content; the writer is recreated so its own formatting
    // follows the same choice.
    m_layout = legible && onlyBlankText && root.GetAttribute(CKString("xml:space")) != CKString("preserve");
    m_writer = XmlStreamWriter(m_layout);
}

KavonDomDocument::~KavonDomDocument() = default;

XmlDomElement KavonDomDocument::GetOrCreateGroupElement(const CKString& name) {
    const auto found = m_groups.find(name.str());
    if (found != m_groups.end()) return found->second;
    // The group goes into the tree as well as into m_groups, so Serialize's count of the root's
    // child nodes matches its template-text and group pieces.
    XmlDomElement group = m_document.GetDocumentElement().AppendChildElement(name);
    m_groups.emplace(name.str(), group);
    Piece reference;
    reference.isGroup = true;
    // The index the new container receives from the push_back below.
    reference.group = m_containers.size();
    m_containers.front().pieces.push_back(std::move(reference));
    m_containers.front().hasElements = true;
    // Groups sit at level 1 with no attributes; their content comes only from AppendWritten.
    m_containers.push_back({group, name.str(), 1, {}, false});
    return group;
}

KavonDomDocument::Container& KavonDomDocument::FindContainer(const XmlDomElement& element) {
    // Matched by element identity in a linear search; an element that is neither the root nor a
    // created group throws.
    for (Container& container : m_containers) {
        if (container.element == element) return container;
    }
    PDCORE_THROW(ExceptionInvalidArgument, "Attributes are written under the root or a group element only");
}

XmlStreamWriter& KavonDomDocument::StartWriting() {
    m_writer.Clear();
    return m_writer;
}

void KavonDomDocument::AppendWritten(const XmlDomElement& parent) {
    Container& container = FindContainer(parent);
    // The parent is looked up before this check, so an unknown parent throws even when nothing was
    // written.
    if (m_writer.IsEmpty()) return;
    std::vector<Piece>& pieces = container.pieces;
    // Markup can only be appended to a piece that already holds written elements; after a template
    // text or a group reference a new piece starts the run.
    const bool newRun = pieces.empty() || pieces.back().isGroup || pieces.back().isTemplateText;
    if (newRun && !m_layout) {
        // The first elements of a run take the writer's bytes as they are.
        pieces.push_back(Piece{m_writer.TakeText()});
    } else {
        if (newRun) pieces.emplace_back();
        std::string& run = pieces.back().markup;
        const int level = container.level + 1;
        if (m_layout) AppendLineBreak(run, level);
        // With layout each attribute element starts its own line one level below its container,
        // e.g. level 2 under a group: a newline plus four spaces.
        m_writer.AppendTo(run, level);
        m_writer.Clear();
    }
    container.hasElements = true;
}

std::vector<std::uint8_t> KavonDomDocument::Serialize() const {
    // Nodes that reached the tree some other way would be lost: the tree must hold only the
    // template's text and the groups, and the groups nothing.
    const Container& root = m_containers.front();
    std::size_t recorded = 0;
    for (const Piece& piece : root.pieces) recorded += piece.isTemplateText || piece.isGroup ? 1 : 0;
    // Each template-text and group piece of the root stands for one child node of the root, so any
    // other count means a node reached the tree outside this class.
    bool consistent = root.element.GetChildNodes().size() == recorded;
    for (std::size_t i = 1; i < m_containers.size(); ++i)
        consistent = consistent && !m_containers[i].element.HasChildNodes();
    if (!consistent) {
        PDCORE_THROW(
            ExceptionInvalidArgument,
            "A translator's document writes its attributes as markup; nodes added to its tree are not written");
    }

    const XmlDomDocument::RootFrame frame = m_document.SerializeAroundRoot();
    // Only an estimate for reserve: per container its tag names, brackets and indentation, per
    // piece its markup plus room for a line break.
    std::size_t size = frame.before.size() + frame.endTag.size() + frame.after.size() + 2;
    for (const Container& container : m_containers) {
        size += 2 * container.name.size() + 8 + 4 * static_cast<std::size_t>(container.level);
        for (const Piece& piece : container.pieces) size += piece.markup.size() + 8;
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    Append(out, frame.before);
    const auto appendBreak = [&](int level) {
        if (m_layout) AppendLineBreak(out, level);
    };
    // Blank text of the template gives way to the layout, as in XmlDomDocument::Serialize(true).
    const bool dropTemplateText = m_layout && root.hasElements;
    // With no template text, groups or written elements the root closes as an empty element;
    // frame.before ends inside the start tag, so either "/>" or ">" completes it.
    if (root.pieces.empty()) {
        Append(out, "/>");
    } else {
        out.push_back('>');
        for (const Piece& piece : root.pieces) {
            if (piece.isTemplateText) {
                if (!dropTemplateText) Append(out, piece.markup);
                continue;
            }
            if (!piece.isGroup) {
                Append(out, piece.markup);
                continue;
            }
            const Container& group = m_containers[piece.group];
            appendBreak(root.level + 1);
            out.push_back('<');
            Append(out, group.name);
            // A group that received nothing is written as an empty element, e.g. <name/>.
            if (group.pieces.empty()) {
                Append(out, "/>");
                continue;
            }
            out.push_back('>');
            for (const Piece& run : group.pieces) Append(out, run.markup);
            // The group's end tag goes on a line at level 1, two spaces in, after its last
            // element.
            appendBreak(group.level);
            Append(out, "</");
            Append(out, group.name);
            out.push_back('>');
        }
        // The root's end tag gets its own line only when elements were written; a root holding
        // only template text keeps that text as it was.
        if (root.hasElements) appendBreak(root.level);
        Append(out, frame.endTag);
    }
    Append(out, frame.after);
    return out;
}

}  // namespace pdcore
