// Every text the framework itself can show is Japanese, as the rest of the
// interface.

#include "platform/framework/StdTexts.h"
#include "tests/framework/Japanese.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// A name that a message quotes; it is left out of the check.
constexpr std::string_view kPath = "/tmp/picture.tav";

// The list is kept by hand, so a text added to the framework is checked only once it is added here
// too.
std::vector<std::string> EveryFrameworkText()
{
    std::vector<std::string> reasons;
    // Each errno with words of its own, and one without (EBUSY).
    for (int error : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EISDIR, ENAMETOOLONG, EFBIG, EMFILE,
                      ENFILE, ENOMEM, EIO, ELOOP, EXDEV, EBUSY})
        reasons.push_back(AfxErrorReason(error));
    for (FileKind kind : {FileKind::Folder, FileKind::Pipe, FileKind::Socket, FileKind::Device, FileKind::Other})
        reasons.emplace_back(AfxFileKindReason(kind));

    // The reasons also go in alone: inside a message, the Japanese around them could hide a reason
    // that has no kana or kanji of its own.
    std::vector<std::string> texts = reasons;
    // Pairs each action with each reason: 3 actions by 22 reasons (17 errno values, 5 file kinds)
    // give 66 messages.
    for (FileAction action : {FileAction::Open, FileAction::Read, FileAction::Save}) {
        for (const std::string& reason : reasons)
            texts.push_back(AfxFileErrorText(action, kPath, reason));
    }
    texts.emplace_back(AfxOutOfMemoryText());
    texts.emplace_back(AfxCannotCreateDocumentText());
    texts.push_back(AfxReplaceQuestionText(kPath));
    texts.push_back(AfxPrintFailedText(kPath));
    texts.emplace_back(AfxNoPrinterText());
    const PreviewTexts& preview = AfxPreviewTexts();
    for (std::string_view text : {preview.caption, preview.print, preview.previous, preview.next, preview.close})
        texts.emplace_back(text);
    return texts;
}

TEST(StdTexts, EveryTextIsJapanese)
{
    for (const std::string& text : EveryFrameworkText())
        EXPECT_TRUE(IsJapanese(text, kPath)) << text;
}

TEST(StdTexts, TheDesignsOwnWordsStayAsTheyStand)
{
    // These two are English, so they are left out of EveryFrameworkText, where IsJapanese would
    // refuse them.
    EXPECT_EQ(AfxUntitledText(), "Untitled");
    EXPECT_EQ(AfxAllFilesText(), "All Files (*.*)");
}

TEST(StdTexts, FileMessagesNameTheFileAndTheReason)
{
    const std::string text = AfxFileErrorText(FileAction::Save, kPath, AfxErrorReason(ENOSPC));
    EXPECT_TRUE(text.starts_with(std::string(kPath) + " を保存できません。\n")) << text;
    EXPECT_TRUE(text.ends_with("ディスクの空き容量が不足しています。")) << text;
    // An errno without words of its own must show its number; digits are not letters, so such a
    // text can still pass IsJapanese.
    EXPECT_NE(AfxErrorReason(EBUSY).find(std::to_string(EBUSY)), std::string::npos);
}

TEST(StdTexts, TheCheckRejectsEnglish)
{
    // The last case has kana but fails at "No", the second Latin letter in a row.
    for (std::string_view english : {"Cannot open /tmp/picture.tav", "Failed to create empty document.", "OK",
                                     "ファイル Not found"})
        EXPECT_FALSE(IsJapanese(std::string(english), kPath)) << english;
    // The "Y" counts as one letter, and the ")" sets the count back to 0.
    EXPECT_TRUE(IsJapanese("はい(&Y)"));
}

} // namespace
