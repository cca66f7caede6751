#include "tools/make_templates/blocktemplate.h"

#include "diagrams/blockdoc.h"
#include "diagrams/ppdoc.h"

namespace templategen {

bool WriteEmptyBlockDiagram(const std::string& path, std::string* error)
{
    CZOVBlockDoc document;
    if (document.OnNewDocument() && document.OnSaveDocument(path.c_str()))
        return true;
    if (error)
        *error = "cannot write " + path;
    return false;
}

bool WriteEmptyPlotPlan(const std::string& path, std::string* error)
{
    CZOVPPDoc document;
    if (document.OnNewDocument() && document.OnSaveDocument(path.c_str()))
        return true;
    if (error)
        *error = "cannot write " + path;
    return false;
}

} // namespace templategen
