// A user's way through the specifications editor: each value chosen by its name in the list,
// then typed into the value box, then OK.
#pragma once

#include "imports/project_model_editor/specsdlg.h"
#include "platform/dialogservice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

inline int SpecsEditorIndexOf(const platform::DialogDriver& driver, const char* name)
{
    const platform::DialogSnapshot snapshot = driver.Snapshot();
    const platform::ControlSnapshot* list = snapshot.Find(CvlSpecsEditorDialog::IDC_VALUES);
    for (std::size_t i = 0; list && i < list->items.size(); ++i)
        if (list->items[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Chooses the value name in the list and types text into the value box.
inline platform::DialogActions& TypeSpecsValue(platform::DialogActions& actions, const char* name, const char* text)
{
    return actions.Then([name, text](CObject*, platform::DialogDriver& driver) {
        const int index = SpecsEditorIndexOf(driver, name);
        ASSERT_GE(index, 0) << name;
        ASSERT_TRUE(driver.Select(CvlSpecsEditorDialog::IDC_VALUES, index)) << name;
        EXPECT_TRUE(driver.SetText(CvlSpecsEditorDialog::IDC_VALUE, text)) << name;
    });
}

inline platform::DialogActions SpecsEditorAnswer(const std::vector<std::pair<const char*, const char*>>& values, int button = IDOK)
{
    platform::DialogActions actions;
    for (const auto& [name, text] : values)
        TypeSpecsValue(actions, name, text);
    return actions.Click(button);
}
