// Documents open from and save to files through the archive: a save replaces the file whole
// or not at all, a failed open or save shows one message naming the file and its cause.
#include "scratch_folder.h"

#include "platform/carchive.h"
#include "platform/dialogservice.h"
#include "platform/document.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A document of one line of text; it fails to write when told to.
class TextDocument : public CDocument
{
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            if (failWriting)
                throw CArchiveException(CArchiveException::genericException);
            ar << text;
        } else {
            ar >> text;
        }
    }
    void DeleteContents() override
    {
        text.Empty();
        ++emptied;
    }

    CString text;
    bool failWriting = false;
    int emptied = 0;
};

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DocumentFiles : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        installed = std::make_unique<platform::ScopedDialogResponder>(responder);
    }

    std::string Path(const char* name) const { return at(name); }

    platform::ScriptedDialogResponder responder;
    std::unique_ptr<platform::ScopedDialogResponder> installed;
};

TEST_F(DocumentFiles, WhatIsSavedOpensAgain)
{
    TextDocument saved;
    saved.text = "a diagram";
    saved.SetModifiedFlag(TRUE);
    ASSERT_TRUE(saved.OnSaveDocument(Path("one.blk").c_str()));
    EXPECT_FALSE(saved.IsModified());
    TextDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(Path("one.blk").c_str()));
    EXPECT_EQ(opened.text, CString("a diagram"));
    EXPECT_EQ(opened.emptied, 1);
    EXPECT_TRUE(responder.Boxes().empty());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(DocumentFiles, AFailedSaveLeavesTheOldFileWholeAndSaysWhy)
{
    TextDocument document;
    document.text = "first";
    ASSERT_TRUE(document.OnSaveDocument(Path("kept.blk").c_str()));
    const std::string before = Contents(std::filesystem::path(dir) / "kept.blk");
    document.text = "second";
    document.failWriting = true;
    responder.AnswerNextBox(IDOK);
    EXPECT_FALSE(document.OnSaveDocument(Path("kept.blk").c_str()));
    EXPECT_EQ(Contents(std::filesystem::path(dir) / "kept.blk"), before);

    document.failWriting = false;
    responder.AnswerNextBox(IDOK);
    const std::string nowhere = Path("missing/folder.blk");
    EXPECT_FALSE(document.OnSaveDocument(nowhere.c_str()));
    ASSERT_EQ(responder.Boxes().size(), 2u);
    EXPECT_NE(responder.Boxes()[1].text.Find(nowhere.c_str()), -1);
}

TEST_F(DocumentFiles, AFailedOpenShowsOneMessageAndLeavesTheDocumentEmpty)
{
    {
        std::ofstream out(std::filesystem::path(dir) / "short.blk", std::ios::binary);
        out << '\x20';   // a string of 32 bytes announced, none there
    }
    for (const char* name : {"short.blk", "absent.blk"}) {
        TextDocument document;
        document.text = "before";
        responder.AnswerNextBox(IDOK);
        EXPECT_FALSE(document.OnOpenDocument(Path(name).c_str())) << name;
        // A file that opened but could not be read leaves the document emptied.
        if (std::string(name) == "short.blk") {
            EXPECT_TRUE(document.text.IsEmpty());
        }
        ASSERT_FALSE(responder.Boxes().empty());
        EXPECT_NE(responder.Boxes().back().text.Find(Path(name).c_str()), -1) << name;
    }
    EXPECT_EQ(responder.Boxes().size(), 2u);
}

} // namespace
