// Every case of the reference corpus replayed through the drawing layer must
// give the reference's canvas pixel for pixel and the same answer lines.
#include "platform/gdi/GdiScript.h"
#include "platform/gdi/Ppm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kCorpus = TAVELO_GDI_CORPUS;

// Directory order is unspecified, so sorting gives the cases the same order on every run.
std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".gdi")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Strips a trailing carriage return, so files with either kind of line ending compare equal. A
// file that cannot be opened gives no lines, which equals the result of a script without answers.
std::vector<std::string> AnswerLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Both bitmaps are indexed with the expected width, so the caller must have checked that the sizes
// agree. Returns an empty string when every pixel matches.
std::string FirstDifference(const CBitmap& actual, const CBitmap& expected)
{
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const std::uint32_t a = actual.Bits()[y * expected.Width() + x];
            const std::uint32_t e = expected.Bits()[y * expected.Width() + x];
            // The counter moves on only for differing pixels, and just the first of them, scanning
            // from the top row, is described.
            if (a != e && count++ == 0)
                first << std::hex << "first at (" << std::dec << x << ", " << y << "): drew " << std::hex << a
                      << ", reference " << e;
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first.str();
}

class CorpusTest : public testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, MatchesReference)
{
    const std::filesystem::path base = kCorpus / GetParam();
    std::string error;
    std::unique_ptr<GdiScript> script = GdiScript::Load(base.string() + ".gdi", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> answers;
    script->Play(&answers);

    CBitmap expected;
    ASSERT_TRUE(ReadPpm(base.string() + ".ppm", expected));
    // A size mismatch ends the test here, before the comparison could read outside the smaller
    // canvas.
    ASSERT_EQ(script->Canvas().Width(), expected.Width());
    ASSERT_EQ(script->Canvas().Height(), expected.Height());
    EXPECT_EQ(FirstDifference(script->Canvas(), expected), "");
    EXPECT_EQ(answers, AnswerLines(base.string() + ".out"));
}

INSTANTIATE_TEST_SUITE_P(Reference, CorpusTest, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so hyphens are replaced. Two cases that differ
                             // only in that character would clash.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(CorpusTest, HoldsEveryKind)
{
    const std::vector<std::string> names = CaseNames();
    // The replay runs whatever files it finds, so a missing group of cases would go unnoticed
    // there. Each kind needs at least one case whose name starts with it.
    for (const char* kind : {"tile", "quad", "frame", "lines", "ellipse", "inside", "blit"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(kind); }))
            << kind;
    }
}

}
