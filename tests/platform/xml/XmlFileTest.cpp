/*
 * Tests saving an XmlDomDocument to disk and loading it back. The saved bytes must equal
 * Serialize's output, and an existing file must be replaced by a new inode that keeps its
 * permission bits. A failed save must throw ExceptionOperatingSystemFailure and leave the target
 * as it was. After every save, counting the directory's entries checks that no side file stays
 * beside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace pdcore {
namespace {

using testing::ReadText;
using testing::TempDirectory;
using testing::WriteText;

// Counts every entry, subdirectories included. One entry after a save means only the target is
// there.
std::size_t EntriesIn(const std::filesystem::path& directory) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()));
}

// Root "dcdl" with a single "value" child holding text. Tests compare files against this
// document's own Serialize output rather than a literal.
XmlDomDocument Sample(const char* text) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("dcdl");
    document.GetDocumentElement().AppendChildElement("value", text);
    return document;
}

TEST(XmlFileTest, SaveWritesTheSerialisedDocumentAndLoadReadsItBack) {
    TempDirectory directory;
    const std::string path = directory.File("settings.xml");
    XmlDomDocument document = Sample("Ünïcödé");
    document.SaveToFile(path, true);

    EXPECT_EQ(ReadText(path), document.Serialize(true));
    XmlDomDocument loaded = XmlDomDocument::LoadFromFile(path);
    EXPECT_EQ(loaded.GetDocumentElement().GetFirstChildElement("value").GetText(), "Ünïcödé");
    // Exactly one entry, so no temporary file was left next to settings.xml.
    EXPECT_EQ(EntriesIn(directory.Path()), 1u);
}

TEST(XmlFileTest, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
    TempDirectory directory;
    const std::string path = directory.File("stocks.xml");
    // The old contents are longer than the new document, so a rewrite that did not truncate would
    // leave trailing bytes and the ReadText comparison would fail.
    WriteText(path, "old contents that are longer than the new document will be, by quite a margin indeed");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Inode taken before the save, to compare with the one after it.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    Sample("new").SaveToFile(path);

    EXPECT_EQ(ReadText(path), Sample("new").Serialize());
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps only the permission bits; the file-type bits of st_mode are dropped.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A new file took the old one's place rather than the old one being rewritten in place.
    EXPECT_NE(status.st_ino, before.st_ino);
    EXPECT_EQ(EntriesIn(directory.Path()), 1u);
}

TEST(XmlFileTest, FailedSaveLeavesTheTargetUntouchedAndNoTemporaryFile) {
    TempDirectory directory;
    // The target is a non-empty directory, so the final rename fails after the data was written.
    const std::filesystem::path target = directory.Path() / "occupied";
    std::filesystem::create_directories(target / "inside");
    // The data is written but the rename onto a non-empty directory fails. The directory and its
    // "inside" child must survive.
    EXPECT_THROW(Sample("x").SaveToFile(target.string()), ExceptionOperatingSystemFailure);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // The single entry is "occupied" itself, so the temporary file was removed after the failure.
    EXPECT_EQ(EntriesIn(directory.Path()), 1u);

    // The parent "missing-dir" does not exist, so this save fails as well. The count of one shows
    // nothing was created.
    EXPECT_THROW(Sample("x").SaveToFile(directory.File("missing-dir/file.xml")), ExceptionOperatingSystemFailure);
    EXPECT_EQ(EntriesIn(directory.Path()), 1u);
}

}  // namespace
}  // namespace pdcore
