// The piping-line sizing scan: "SIZING.OUT" (a 268-column result line per piping line of the
// components' sets 7135), "SIZING.ERR" and the scan report, all in the scenario folder.
#include "imports/object_file/number_text.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/costing/fileset.h"
#include "imports/project_model/costing/pipinglines.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// The reader in sizingresults.cpp skips result lines shorter than this, so both widths must change
// together.
constexpr std::size_t kLineWidth = 268;
constexpr int kMaxLineNumber = 40;
constexpr int kMaxInternalNumber = 9999;
// The length field has six digits, so the longest length it can hold is 9999.99.
constexpr long kMaxHundredths = 999999;

// Cuts as well as pads: a text longer than width loses its end, which keeps fixed columns in
// place.
std::string Padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Writes text into a result line at 1-based column from.
void Put(std::string& line, std::size_t from, const std::string& text) { line.replace(from - 1, text.size(), text); }

// The texts grow over all components and reach the disk when ScanPIDSize commits them.
struct SizingFiles
{
    std::string out;
    std::string err;
    std::string report;
};

// Adds a heading to the result and error texts, then a result line or an error line per piping
// line, and finally one report line with both counts.
void ScanComponent(const CvlProjectObject& component, SizingFiles& files)
{
    CString display;
    if (!component.GetDisplayName(display) || display.IsEmpty())
        display = component.ObjectName();
    double internal = 0;
    component.GetValue(projmodel::kInternalNumberSlot, internal);
    const int internalNumber = static_cast<int>(std::lround(internal));
    const std::string heading = Padded("COMPONENT " + display.str(), kLineWidth) + "\n";
    files.out += heading;
    files.err += Padded("COMPONENT " + display.str(), 80) + "\n";
    CvlInstallationBulkSet lines(costing::kPipingLineSet, component);
    CStrList entries;
    // Without a valid set the list stays empty; the component still gets its headings and a report
    // line with 0 written and 0 refused.
    if (lines.IsValid())
        lines.GetEntries(entries);
    int written = 0;
    int refused = 0;
    for (int i = 0; i < entries.GetCount(); ++i) {
        std::unique_ptr<CvlBulkEntry> entry(lines.InstantiateEntry(entries.GetAt(i)));
        if (!entry)
            continue;
        const int lineNumber = costing::PipingLineNumberOf(*entry, entries.GetAt(i).str());
        // Lengths are stored as whole hundredths and negative ones become 0. A length of 12.5
        // gives 1250, written as "001250", which the reader divides by 100 again.
        const long hundredths = std::lround(std::max(0.0, costing::FirstNumber(*entry, "CpPipeLength")) * 100.0);
        // The values are checked before they are formatted, since one too wide for its field would
        // run into other columns or past the line's end. A refused line is reported and counted,
        // and the scan goes on.
        if (lineNumber < 1 || lineNumber > kMaxLineNumber || internalNumber < 0 || internalNumber > kMaxInternalNumber ||
            hundredths > kMaxHundredths) {
            char message[200];
            std::snprintf(message, sizeof message, ">ERROR>  line %d of internal number %d (length %.2f) does not fit the result columns",
                          lineNumber, internalNumber, hundredths / 100.0);
            files.err += std::string(message) + "\n";
            ++refused;
            continue;
        }
        // Starts as blanks at full width. Put overwrites characters in place, so the line keeps
        // its width as long as the text fits.
        std::string line(kLineWidth, ' ');
        char field[32];
        std::snprintf(field, sizeof field, "%3d", lineNumber);
        Put(line, 1, field);
        // A name is cut to 60 characters and fills columns 5 to 64, ending right before the
        // internal number at 65.
        Put(line, 5, Padded(display.str(), 60));
        std::snprintf(field, sizeof field, "%4d", internalNumber);
        Put(line, 65, field);
        Put(line, 250, "1");
        std::snprintf(field, sizeof field, "%06ld", hundredths);
        // Six digits from column 263 end exactly at column 268, the last of the line.
        Put(line, 263, field);
        files.out += line + "\n";
        ++written;
    }
    char summary[80];
    std::snprintf(summary, sizeof summary, "  %4d %5d %5d  ", internalNumber, written, refused);
    files.report += summary + display.str() + "\n";
}

} // namespace

namespace costing {

// Reads the first line of the slot; text that is not a number gives 0, the same as an empty slot.
double FirstNumber(const CvlValueObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    const std::string value = text.str();
    return objfile::ParseNumber(value.substr(0, value.find('\n'))).value_or(0.0);
}

// A positive number in the slot wins over the entry's name. Otherwise "VPID7" gives 7, and a name
// of another form gives 0, which ScanComponent refuses as below 1.
int PipingLineNumberOf(const CvlValueObject& entry, const std::string& entryName)
{
    const double given = FirstNumber(entry, "CpPipingLineNumber");
    if (given > 0)
        return static_cast<int>(std::lround(given));
    int fromName = 0;
    return std::sscanf(entryName.c_str(), "VPID%d", &fromName) == 1 ? fromName : 0;
}

} // namespace costing

int CvlProject::ScanPIDSize(const char* reportFile, int) const
{
    if (!IsValid() || !reportFile || !*reportFile)
        return 0;
    const std::string folder = std::filesystem::path(ProjectFile()).parent_path().string();
    SizingFiles files;
    files.report = "PIPING LINE SCAN " + ProjectName().str() + " / " + ScenarioName().str() +
                   "\n  ITEM LINES REFUSED  COMPONENT\n";
    CStrList components;
    GetEquipment(components);
    for (int i = 0; i < components.GetCount(); ++i) {
        CvlProjectObject component(components.GetAt(i), VL_CLASS_COMPONENT, this);
        if (component.IsValid())
            ScanComponent(component, files);
    }
    costing::FileSet set;
    const std::string name = reportFile;
    // The report follows the given name, in the project's folder unless it has a slash, while the
    // two sizing files go to that folder in any case, where ReadSizingResults looks when given the
    // same folder.
    set.Add(name.find('/') == std::string::npos ? platform::PathJoin(folder, name) : name, files.report);
    set.Add(platform::PathJoin(folder, "SIZING.OUT"), files.out);
    set.Add(platform::PathJoin(folder, "SIZING.ERR"), files.err);
    return set.Commit() ? 1 : 0;
}
