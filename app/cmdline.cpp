#include "app/cmdline.h"

#include "app/productswitches.h"

CCmdLine::CCmdLine(const char* text) : m_text(text ? text : "")
{
    Parse();
}

int CCmdLine::NextToken(int& position, char& letter, CString& value) const
{
    return productswitch::Next(m_text, position, letter, value);
}

int CCmdLine::Parse()
{
    if (m_text.IsEmpty())
        return 0;
    m_label = "Plexo";
    m_productCode.Empty();
    m_project.Empty();
    m_view.Empty();
    m_fileToDelete.Empty();
    m_scenario.Empty();
    m_simulatorFile.Empty();
    m_simulatorOption.Empty();
    m_clearRecent = 0;

    const productswitch::Targets targets{&m_productCode, &m_fileToDelete, nullptr, &m_project, &m_scenario,
                                         &m_view, &m_simulatorFile, &m_simulatorOption, &m_clearRecent};
    int position = 0;
    char letter = 0;
    CString value;
    while (NextToken(position, letter, value))
        productswitch::Apply(targets, letter, value);
    return m_productCode.IsEmpty() ? 0 : 1;
}
