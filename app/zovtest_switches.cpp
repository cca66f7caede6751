// The application's product switches and the icon they choose.
#include "app/productswitches.h"
#include "app/zovtest.h"
#include "imports/registry/vlregistry.h"
#include "resources/product_icons.h"

// A null text reads as an empty command line. The caller keeps one position variable across calls,
// because that is how each call knows where the last one stopped.
int CZovtestApp::ParseSwitchValue(const char* text, int& position, char& letter, CString& value) const
{
    return productswitch::Next(CString(text ? text : ""), position, letter, value);
}

int CZovtestApp::ParseProductSwitches(const char* commandLine)
{
    // An empty command line answers 0 and leaves the values of an earlier parse in place.
    if (!commandLine || !*commandLine)
        return 0;
    m_label = "Plexo";
    m_productCode.Empty();
    m_project.Empty();
    m_view.Empty();
    m_scenario.Empty();
    m_location.Empty();
    m_simulatorFile.Empty();
    m_simulatorOption.Empty();

    // The pointers are matched to the members by place, and all but the last have the same type,
    // so a swapped pair would compile and fill the wrong strings.
    const productswitch::Targets targets{&m_productCode, &m_fileToDelete, &m_location, &m_project, &m_scenario,
                                         &m_view, &m_simulatorFile, &m_simulatorOption, &m_clearRecent};
    int position = 0;
    char letter = 0;
    CString value;
    while (ParseSwitchValue(commandLine, position, letter, value))
        productswitch::Apply(targets, letter, value);
    return m_productCode.IsEmpty() ? 0 : VlRegInitializeProduct(m_productCode.c_str(), 0);
}

UINT CZovtestApp::GetProductIconId() const
{
    if (m_productCode.CompareNoCase("RXT") == 0)
        return resources::IDI_PRODUCT_RXT;
    if (m_productCode.CompareNoCase("Zov") == 0)
        return resources::IDI_PRODUCT_ZOV;
    // An empty or unmatched product code ends here; "rxt" does not, since case is ignored.
    return resources::IDI_PRODUCT_DEFAULT;
}
