// A controller record in a sandbox with the automation server's state pointing at it: the
// hidden start-up attaches the record, and helpers call members early- and late-bound.
#pragma once

#include "automation/coapplication.h"
#include "automation/coproject.h"
#include "automation/coserver.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

class CoServerTest : public LifecycleTest
{
protected:
    // A component's key: its model, padded to this width, then its name.
    static constexpr std::size_t kModelKeyWidth = 14;

    void SetUp() override
    {
        LifecycleTest::SetUp();
        CoServerReset();
        CoServerHost host;
        host.startHidden = [this](const char* code) {
            ++m_hiddenStarts;
            CoServerAttachSession(code, nullptr, m_shell.get());
            return 1;
        };
        host.lastLockReleased = [this] { ++m_lastLockReleases; };
        CoServerSetHost(host);
    }
    void TearDown() override
    {
        for (BSTR text : m_strings)
            SysFreeString(text);
        LifecycleTest::TearDown();
        CoServerReset();
        ErrMsgDll_SetUserMode(0);
    }

    // A BSTR freed after the test; null for a null text.
    BSTR B(const char* text)
    {
        m_strings.push_back(SysAllocStringUtf8(text));
        return m_strings.back();
    }
    CCoApplication* InitializedApplication()
    {
        CCoApplication* application = CCoApplication::Create();
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_EQ(application->Initialize(B("zov"), &ok), S_OK);
        return application;
    }
    // The code a failed early-bound call left in the thread's error object, checked against the
    // HRESULT; 0 when the call succeeded.
    static int CodeOf(HRESULT result)
    {
        if (SUCCEEDED(result))
            return 0;
        CErrorInfo info;
        EXPECT_TRUE(GetErrorInfo(info));
        const int code = static_cast<int>(static_cast<std::uint32_t>(result) - 0x80040200u);
        // Refusing to delete the open scenario says so instead of the table's text.
        const bool openScenario = code == kCoNoProjectOpen && info.description == kCoOpenScenarioText;
        if (!openScenario) {
            EXPECT_EQ(info.description, CoServerErrorText(code)) << "code " << code;
        }
        return code;
    }

    using SlotValues = std::vector<std::pair<const char*, const char*>>;
    // A component of the model in the area, described by name, with the slot values.
    static void AddComponentTo(CvlProject& project, const char* model, const char* name, const SlotValues& values,
                               const char* areaName = "Main Area")
    {
        CvlProjectObject area(areaName, 0, &project);
        std::string key = model;
        key.resize(kModelKeyWidth, ' ');
        key += name;
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(component.IsValid());
        component.SetModel(model);
        component.SetValue("Display Name", key.c_str());
        component.SetValue("CpItemDescription", name);
        for (const auto& [slot, value] : values)
            component.SetValue(slot, value);
        ASSERT_TRUE(component.Commit());
    }

    int m_hiddenStarts = 0;
    int m_lastLockReleases = 0;
    std::vector<BSTR> m_strings;
};
