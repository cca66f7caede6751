/*
 * Makes each kind of empty diagram by handing its document class to one shared template, which
 * builds the document, runs its new-document step and saves it unchanged to the given path.
 */
#include "tools/make_templates/blocktemplate.h"

#include "diagrams/blockdoc.h"
#include "diagrams/pfddoc.h"
#include "diagrams/ppdoc.h"

namespace templategen {

namespace {

template <typename Document>
bool WriteEmptyDocument(const std::string& path, std::string* error)
{
    Document document;
    if (document.OnNewDocument() && document.OnSaveDocument(path.c_str()))
        return true;
    // Callers may pass null when they need no message.
    if (error)
        *error = "cannot write " + path;
    return false;
}

} // namespace

bool WriteEmptyBlockDiagram(const std::string& path, std::string* error)
{
    return WriteEmptyDocument<CZOVBlockDoc>(path, error);
}

bool WriteEmptyProcessFlowDiagram(const std::string& path, std::string* error)
{
    return WriteEmptyDocument<CZOVPFDDoc>(path, error);
}

bool WriteEmptyPlotPlan(const std::string& path, std::string* error)
{
    return WriteEmptyDocument<CZOVPPDoc>(path, error);
}

} // namespace templategen
