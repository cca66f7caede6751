#include "dc_outline.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::gdi {
namespace {

// The coverage marks of the pixels from coverage[0] on, eight at a time: bit 8k + 7 of a word
// is set where pixel k is covered (its byte is at least 128), so a word with no bit set is
// passed over at once and a run's ends are found by counting zero bits.
constexpr std::uint64_t kMarkBits = 0x8080808080808080ull;
static_assert(std::endian::native == std::endian::little, "pixel k of a word is its byte k");

// The marks of count pixels, at most eight; the bits of any others are clear. A whole word is
// read in one load.
std::uint64_t MarksOf(const uchar* coverage, int count)
{
    std::uint64_t word = 0;
    if (count == 8)
        std::memcpy(&word, coverage, sizeof word);
    else
        std::memcpy(&word, coverage, static_cast<std::size_t>(count));
    return word & kMarkBits;
}

int FirstPixel(std::uint64_t marks) { return std::countr_zero(marks) / 8; }

void AppendRuns(const uchar* coverage, int width, std::vector<CoveredRun>& runs)
{
    int runStart = -1;   // the first pixel of the run not yet ended, if any
    for (int at = 0; at < width; at += 8) {
        const int count = std::min(8, width - at);
        const std::uint64_t covered = MarksOf(coverage + at, count);
        // Pixels past the row's end count as not covered, so that a run ends with the row.
        std::uint64_t changes = runStart < 0 ? covered : (~covered & kMarkBits);
        while (changes) {
            const int pixel = at + FirstPixel(changes);
            const std::uint64_t passed = (std::uint64_t{2} << (8 * (pixel - at) + 7)) - 1;   // bits of pixels up to it
            if (runStart < 0) {
                runStart = pixel;
                changes = ~covered & kMarkBits & ~passed;
            } else {
                runs.push_back(CoveredRun{runStart, pixel - 1});
                runStart = -1;
                changes = covered & ~passed;
            }
        }
    }
    if (runStart >= 0)
        runs.push_back(CoveredRun{runStart, width - 1});
}

// Sets out to the stretches that lie within a run of a and a run of b, both in order.
void Intersect(std::span<const CoveredRun> a, std::span<const CoveredRun> b, std::vector<CoveredRun>& out)
{
    out.clear();
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        const int first = std::max(i->first, j->first);
        const int last = std::min(i->last, j->last);
        if (first <= last)
            out.push_back(CoveredRun{first, last});
        if (i->last < j->last)
            ++i;
        else
            ++j;
    }
}

} // namespace

OutlinedRows::OutlinedRows(const QImage& mask, int width, int height) : m_height(height)
{
    // A convex area, the usual one, has one run a row.
    m_runs.reserve(static_cast<std::size_t>(height));
    m_rowStarts.reserve(static_cast<std::size_t>(height) + 1);
    for (int row = 0; row < height; ++row) {
        m_rowStarts.push_back(m_runs.size());
        AppendRuns(mask.constScanLine(row), width, m_runs);
    }
    m_rowStarts.push_back(m_runs.size());
}

std::span<const CoveredRun> OutlinedRows::Runs(int row) const
{
    if (row < 0 || row >= m_height)
        return {};
    const auto from = static_cast<std::ptrdiff_t>(m_rowStarts[static_cast<std::size_t>(row)]);
    const auto to = static_cast<std::ptrdiff_t>(m_rowStarts[static_cast<std::size_t>(row) + 1]);
    return std::span<const CoveredRun>(m_runs.data() + from, m_runs.data() + to);
}

void OutlinedRows::FindInside(int row)
{
    // A run's end pixels have an uncovered neighbour on the row; the rest are inside where the
    // rows above and below are covered too.
    m_runInteriors.clear();
    for (const CoveredRun& run : Runs(row))
        if (run.first + 1 <= run.last - 1)
            m_runInteriors.push_back(CoveredRun{run.first + 1, run.last - 1});
    Intersect(m_runInteriors, Runs(row - 1), m_coveredAbove);
    Intersect(m_coveredAbove, Runs(row + 1), m_inside);
}

} // namespace platform::gdi
