#include "app/cli/Report.h"

#include <gtest/gtest.h>

namespace {

// A name in a message stays on one line and moves no terminal, whatever
// bytes it holds; the ones a reader can read stay as they are.
TEST(Report, QuotedEscapesWhatWouldBreakTheLine)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"clip.mp4", "'clip.mp4'"},
        {"a\nb.png", "'a\\nb.png'"},
        {"tab\there", "'tab\\there'"},
        {"bell\a\x1b[2J", "'bell\\x07\\x1b[2J'"},
        {"back\\slash", "'back\\\\slash'"},
        {"del\x7f", "'del\\x7f'"},
        {"c1\xc2\x9b", "'c1\\x9b'"},
        {"\xe5\xb1\x95\xe9\x96\x8b.png", "'\xe5\xb1\x95\xe9\x96\x8b.png'"},
        {"latin \xc2\xa0\xc3\xa9", "'latin \xc2\xa0\xc3\xa9'"},
        {"raw \xff\xfe", "'raw \xff\xfe'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cli::Report::Quoted(c.text), c.quoted) << c.text;
    EXPECT_EQ(cli::Report::CannotWrite("x\ny", "Permission denied"), "cannot write 'x\\ny': Permission denied");
}

} // namespace
