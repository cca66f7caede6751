/*
 * Builds an action panel in the host's window and keeps it only once creation succeeds; a choice
 * then runs from the panel's handler to the stored callback.
 */
#include "imports/project_model/startpagehost.h"

#include "platform/actionpanel.h"

#include <cstring>

CvlStartPageHost::CvlStartPageHost(HWND window, const char* caption)
    : m_window(window), m_caption(caption ? caption : "")
{
}

// Defined here because unique_ptr needs the complete ActionPanel to delete it, and the header only
// forward-declares that type.
CvlStartPageHost::~CvlStartPageHost() = default;

HRESULT CvlStartPageHost::LoadControl(const char* progId)
{
    if (!progId || std::strcmp(progId, kStartPageProgId) != 0)
        return REGDB_E_CLASSNOTREG;
    auto control = std::make_unique<platform::ActionPanel>();
    const std::vector<platform::PanelAction> actions = {
        {"New Project", 0},
        {"Open Project", 1},
        {"Help", 2},
    };
    if (!control->Create(m_window, m_caption, actions))
        return E_FAIL;
    // The callback is looked up at the time of the choice, so one set after the load counts.
    control->SetHandler([this](int code) {
        if (m_callback)
            m_callback(code);
    });
    // Reached only on success, so a failed load leaves an earlier control held.
    m_control = std::move(control);
    return S_OK;
}

void CvlStartPageHost::Resize(int width, int height)
{
    // A size given before a load is dropped, not remembered.
    if (m_control)
        m_control->Resize(width, height);
}
