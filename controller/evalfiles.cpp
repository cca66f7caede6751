/*
 * Builds the texts and does the plain file work around an evaluation run, with no state kept
 * between calls. The text functions only return strings and leave the writing to their caller. The
 * reading functions take a file whole and answer false when that fails, while the resources log
 * gives up silently, so a caller learns nothing of a lost entry.
 */
#include "controller/evalfiles.h"

#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <cstdio>
#include <sstream>

namespace evalfiles {

// The count 55 is part of the type here and in the header, so a new name means changing both. One
// name too many does not compile; one too few leaves a null pointer at the end.
const std::array<const char*, 55> kEngineWorkFiles = {
    "DESIGN.U000", "EQUIPF.U000", "CSTBIL.U000", "NETWRK.U000", "FRONTF.U000", "DIAG1F.U000", "INPUTF.U000",
    "LINEBF.U000", "COMMON.U000", "MSCSFL.U000", "WRTBLK.U000", "DIAG2F.U000", "BLKFLD.U000", "SORTED.U000",
    "RESRCF.U000", "DETAIL.U000", "CASHFF.U000", "MINIRP.U000", "WRTENG.U000", "ENGDRW.U000", "NEWRPT.U000",
    "WRTINF.U000", "ACTSRT.U000", "CONTNP.U000", "EQRNTF.U000", "EQREDF.U000", "SORTCT.U000", "CNTSMF.U000",
    "CODSMF.U000", "SORTEQ.U000", "RWFIL1.U000", "RWFIL2.U000", "RWFIL3.U000", "RWFIL4.U000", "MEASRF.U000",
    "MAXBLK.U000", "NUTFIL.U000", "RWFIL6.U000", "FRGTFL.U000", "SUMRAW.U000", "SUMARY.U000", "DRWGFL.U000",
    "ENGPFL.U000", "ENGDFL.U000", "EPCBAR.U000", "EPCDUR.U000", "ENGRPT.U000", "INPUTM.U000", "INPMSG.U000",
    "INPACT.U000", "INPPWI.U000", "INPICD.U000", "PRDSRT.U000", "SCHSRT.U000", "TEMPOR.U000",
};

namespace {

// The memory figure of the resources log; the platform has no heap compaction to report.
constexpr long kMemoryFigure = 1048576;
constexpr long kCompactFigure = 0;

// Removes inner spaces as well as outer ones, but leaves tabs: "A 1 " becomes "A1".
std::string NoBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

} // namespace

CString LocalTimeText(const SYSTEMTIME& time)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = time.wDayOfWeek < 7 ? days[time.wDayOfWeek] : "???";
    const char* month = time.wMonth >= 1 && time.wMonth <= 12 ? months[time.wMonth - 1] : "???";
    CString text;
    text.Format("%s %s %2d %02d:%02d:%02d %d", day, month, time.wDay, time.wHour, time.wMinute, time.wSecond,
                time.wYear);
    return text;
}

std::string CompletionMarkerText(const SYSTEMTIME& time)
{
    return std::string("Evaluate Project(Cost all) Run completed.\n ") + LocalTimeText(time).str();
}

void WriteResourcesLog(const char* logFile, const char* label)
{
    if (!logFile || !*logFile)
        return;
    // Append mode keeps the earlier entries and creates a missing log.
    std::FILE* file = std::fopen(logFile, "a");
    if (!file)
        return;
    std::fprintf(file, "\n--- RESOURCES LOG [%s]---", label ? label : "");
    std::fprintf(file, "\nMemory=%ldbytes\tCompact=%ldbytes", kMemoryFigure, kCompactFigure);
    std::fprintf(file, "\n");
    std::fclose(file);
}

bool ReadEngineIds(const char* file, CStrList& names, CStrList& values)
{
    const auto bytes = platform::ReadWholeFile(file ? file : "");
    if (!bytes)
        return false;
    std::istringstream lines(*bytes);
    std::string line;
    // A line is read whole, however long: a long line never turns into extra pairs.
    while (std::getline(lines, line)) {
        // With CRLF line ends getline leaves the '\r', which would end up in the value of a line
        // of exactly four fields.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        CStrList fields;
        fields.AddTextList(line.c_str(), '|');
        if (fields.GetCount() < 4)
            continue;
        // Both lists grow together, so equal positions stay a pair. They are not emptied first:
        // the pairs follow whatever the caller's lists already held. "P 1|x|y|7 2|z" adds "P1" and
        // "72".
        names.AddTail(NoBlanks(fields.GetAt(0).str()).c_str());
        values.AddTail(NoBlanks(fields.GetAt(3).str()).c_str());
    }
    return true;
}

std::string ScanErrorsBanner()
{
    // The parentheses matter: with braces this would be a string of two characters, not forty
    // stars.
    const std::string stars(40, '*');
    return "\n\n" + stars + "\n**********      SCAN ERRORS   **********\n" + stars + "\n";
}

bool AppendFile(const char* source, const char* target)
{
    // The source is read before the target is opened, so an unreadable source neither creates nor
    // changes the target.
    const auto bytes = platform::ReadWholeFile(source ? source : "");
    if (!bytes || !target || !*target)
        return false;
    std::FILE* file = std::fopen(target, "ab");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    // The close comes first in the condition so that it also happens after a short write; buffered
    // bytes may fail only here.
    return std::fclose(file) == 0 && written;
}

} // namespace evalfiles
