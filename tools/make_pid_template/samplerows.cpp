// The sample project's rows of the P&ID database; the export test holds the export of the
// sample project to them.
#include "tools/make_pid_template/samplerows.h"

namespace pidgen {

namespace {

// The literals join into one text of six fields parted by a semicolon, a line break and a space;
// the first three are empty, the last three zero.
#define NO_STREAM_VALUES                                                                                     \
    "DESCRIPTION = ;\r\n FLUID COMPONENT = ;\r\n MOLECULAR WEIGHT = ;\r\n PRESSURE = 0.00000;\r\n TEMPERATURE = " \
    "0.00000;\r\n TOTAL FLOW RATE = 0.00000"

// The object name is the symbol padded to 4 characters, the item type padded to 10 and the user
// tag. FLOAT HEAD fills its 10, so no space parts it from FEED HEATER. The indexes 3 to 7 are
// those the sample's piping lines refer to.
const std::vector<SampleEquipmentRow> kEquipment = {
    {3, 1, "FEED DRUM", "FEED DRUM", "DVT ", "CYLINDER  ", "DVT CYLINDER  FEED DRUM", "I-P"},
    {4, 2, "FEED PUMP", "FEED PUMP", "DCP ", "CENTRIF   ", "DCP CENTRIF   FEED PUMP", "I-P"},
    {5, 3, "FEED HEATER", "FEED HEATER", "EHE ", "FLOAT HEAD", "EHE FLOAT HEADFEED HEATER", "I-P"},
    {6, 4, "STRIPPER", "STRIPPER", "DTW ", "TRAYED    ", "DTW TRAYED    STRIPPER", "I-P"},
    {7, 5, "AIR COMPRESSOR", "AIR COMPRESSOR", "DGC ", "CENTRIF   ", "DGC CENTRIF   AIR COMPRESSOR", "I-P"},
};

const std::vector<SampleStreamRow> kStreams = {
    {1, "S1-LINE", NO_STREAM_VALUES},
    {2, "S2-LINE", NO_STREAM_VALUES},
    {3, "S3-LINE", NO_STREAM_VALUES},
    {4, "S4-LINE", NO_STREAM_VALUES},
};

} // namespace

const std::vector<SampleEquipmentRow>& SampleEquipmentRows()
{
    return kEquipment;
}

const std::vector<SampleStreamRow>& SampleStreamRows()
{
    return kStreams;
}

} // namespace pidgen
