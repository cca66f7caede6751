// The thin outline of a covered area, row by row: a covered pixel is on the outline when one of
// its four neighbours is not covered, and inside otherwise. Each row is held as its runs of
// covered pixels, so a row is split into outline and inside stretches by comparing the runs of
// the rows above and below rather than testing every pixel's neighbours.
#pragma once

#include <QtGui/QImage>

#include <cstddef>
#include <span>
#include <vector>

namespace platform::gdi {

// Whether a pixel of a coverage mask is covered: the mask holds at least 128 there.
inline bool IsCovered(uchar coverage) { return coverage >= 128; }

// Covered pixels first..last of a row, indexes into the row.
struct CoveredRun
{
    int first, last;
};

class OutlinedRows
{
public:
    // The runs of covered pixels in mask's first width x height pixels.
    OutlinedRows(const QImage& mask, int width, int height);

    // Calls visit(first, last, onOutline) for the stretches of covered pixels of row, in order
    // from left to right; first and last are indexes into the row.
    template <typename Visit>
    void ForEachStretch(int row, Visit visit)
    {
        FindInside(row);
        std::size_t next = 0;
        for (const CoveredRun& run : Runs(row)) {
            int from = run.first;
            for (; next < m_inside.size() && m_inside[next].last <= run.last; ++next) {
                const CoveredRun& inside = m_inside[next];
                if (inside.first > from)
                    visit(from, inside.first - 1, true);
                visit(inside.first, inside.last, false);
                from = inside.last + 1;
            }
            if (from <= run.last)
                visit(from, run.last, true);
        }
    }

private:
    // No runs for the rows beyond the mask.
    std::span<const CoveredRun> Runs(int row) const;
    // Leaves in m_inside the stretches of row whose pixels and four neighbours are covered.
    void FindInside(int row);

    int m_height;
    std::vector<CoveredRun> m_runs;
    std::vector<std::size_t> m_rowStarts;   // row r's runs are m_runs[m_rowStarts[r]..m_rowStarts[r + 1])
    // Working lists of FindInside, kept so that each row does not allocate anew.
    std::vector<CoveredRun> m_runInteriors;
    std::vector<CoveredRun> m_coveredAbove;
    std::vector<CoveredRun> m_inside;
};

} // namespace platform::gdi
