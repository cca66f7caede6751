// The P&ID update tests: the sample project in its working folder with a copy of the sample
// P&ID database, connected over the shared connection, and helpers to make mappings through the
// stored queries and to read the components' bulk entries back.
#pragma once

#include "exchange/pidbulkindex.h"
#include "exchange/pidqueries.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "tests/exchange/pid_sample_project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PidUpdateFixture : public PidSampleProjectTest
{
protected:
    static constexpr const char* kDrum = "DVT CYLINDER  FEED DRUM";
    static constexpr const char* kPump = "DCP CENTRIF   FEED PUMP";
    static constexpr const char* kHeater = "EHE FLOAT HEADFEED HEATER";
    static constexpr const char* kStripper = "DTW TRAYED    STRIPPER";
    static constexpr const char* kCompressor = "DGC CENTRIF   AIR COMPRESSOR";

    void TearDown() override
    {
        m_project.reset();
        PidSampleProjectTest::TearDown();
    }

    void Connect() { ASSERT_EQ(ConnectOver(PidRoad::Ado, Database()), kPidModeAdo); }
    // Runs a stored action query with its inserts, as the mapping dialog does.
    void RunStored(int number, const PidInserts& inserts)
    {
        CString text;
        ASSERT_TRUE(LookupPidQuery(PidQueryLookupStatement(number), text));
        ASSERT_GE(ExecutePidActionQuery(text, inserts), 1) << "query " << number;
    }
    static PidInserts Texts(std::initializer_list<const char*> values)
    {
        PidInserts inserts;
        for (const char* value : values)
            inserts.push_back(PidInsertValue::Text(value));
        return inserts;
    }

    CvlProject& Project()
    {
        if (!m_project)
            m_project = std::make_unique<CvlProject>(0, kProject, kScenario);
        return *m_project;
    }
    std::unique_ptr<CvlProjectObject> Component(const char* name)
    {
        return std::make_unique<CvlProjectObject>(name, VL_CLASS_COMPONENT, &Project());
    }
    // A component's entries of a set: "name: slot=value; ..." in slot order, one an entry.
    std::vector<std::string> Entries(const char* component, int setClass = kPidPipingLineSet)
    {
        std::vector<std::string> entries;
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CvlInstallationBulkSet set(setClass, *item);
        CStrList names;
        set.GetEntries(names);
        for (int i = 0; i < names.GetCount(); ++i) {
            std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(names.GetAt(i)));
            std::string text = names.GetAt(i).str() + ":";
            CStrList slots, values;
            if (entry)
                entry->LoadAllSlots(slots, values);
            for (int s = 0; s < slots.GetCount(); ++s)
                text += " " + slots.GetAt(s).str() + "=" + values.GetAt(s).str() + ";";
            entries.push_back(text);
        }
        return entries;
    }
    // One slot of one entry ("" when the entry or slot is missing).
    std::string Slot(const char* component, const char* entryName, const char* slot, int setClass = kPidPipingLineSet)
    {
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CvlInstallationBulkSet set(setClass, *item);
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(entryName));
        CString value;
        if (entry)
            entry->GetValue(slot, value);
        return value.str();
    }

    std::unique_ptr<CvlProject> m_project;
};
