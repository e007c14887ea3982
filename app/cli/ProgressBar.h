#pragma once

#include <cstdio>

namespace cli {

// A one-line bar of work done, redrawn in place; shown only when the
// stream is a terminal, so that logs and pipes stay clean.
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, int total);

    void Update(int done);
    // Ends the line the bar is drawn on.
    void Finish();

private:
    std::FILE* m_stream;
    int m_total;
    bool m_bShown;
    int m_nLastWidth = -1;
};

} // namespace cli
